// The flow controller: walks the game through loading, the title, the upgrade idle, play,
// the settlement of a cleared level and game over, over a state machine of VirusGameState.
// It starts and stops the ship and the spawner, writes the run's milestones into the player
// record, and runs the settlement (ship flies off, reward popup, coin burst into the total).
#pragma once

#include <string>
#include <vector>

#include "engine/tween.h"
#include "flow/virus_game_state.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/singleton.h"
#include "foundation/state_machine.h"

class VirusFriend;

class VirusGameMrg final : public Singleton<VirusGameMrg>,
                           public Tool::IEventListener<Events::VirusGameStateEvent>,
                           public Tool::IEventListener<FirstByteClick5DownEvent> {
 public:
  static inline VirusGameMrg* instance = nullptr;

  // Scene references, set when the scene is built.
  engine::GameObject* _virusPlayer = nullptr;
  engine::GameObject* VirusPlayer() const { return _virusPlayer; }
  engine::GameObject* guanqia = nullptr;     // the title screen's level badge
  engine::GameObject* zuojiantou = nullptr;  // the title screen's arrow hint
  // Where the badge rests on the title and where it flies out from and back to (the HUD's
  // own level strip), in anchored units, with its scale at each end.
  struct GuanqiaLayout {
    engine::Vec2 shown{0, 756};
    engine::Vec2 from{-460, 869};
    float hiddenY = 871;
    float hiddenX = 8;
    float shownScale = 1.5f;
    float hiddenScale = 0.7f;
  } guanqiaLayout;
  VirusFriend* _virusFriend = nullptr;  // the wingman, waiting until called

  std::vector<engine::GameObject*> nengliang;  // energy orbs lying in the playfield
  int upZb = 1;
  bool isGameOver = false;

  VirusGameState State() const { return _fsm ? _fsm->State() : VirusGameState::None; }
  float GameOverTime() const { return _gameOverTime; }

  // Buttons and other parts.
  void playGamer();
  void resetGame();
  void reStart(engine::Sequence sq);
  void yijianEnd();
  void tingzhisheji();
  void kaishisheji();
  void AddFriend();
  void RemoveFriend();
  void playerUp();
  void setHuoliMaxAddShoot();
  void setZidanshuGuihuan();
  void quxiaoHuoliMaxAddShoot();
  void setZb(int zb);
  // The secondary-weapon slot last asked for (what the ship carries once it exists).
  int Zb() const { return zb_; }
  void upzb();
  void uphl();
  void UpHuoli();
  void addZidan();
  void setZidanshuMax();
  void showTips(const std::string& tipStr);
  void hideJinbi();
  void showGunaqia();
  void hideGuanqia();
  void playEndDadian() {}

  void OnEvent(Events::VirusGameStateEvent e) override;
  void OnEvent(FirstByteClick5DownEvent e) override;

  // The state handlers, bound by name to their states.
  std::vector<MirtStateMachine::FSMMethod> FSMMethods();
  void OnLoadingEnter();
  void OnShowTitleEnter();
  void OnUpgradeEnter() {}
  void OnPlayEnter();
  void OnSettleEnter();
  void OnSettleUpdate();
  void OnGameOverEnter();
  void OnGameOverUpdate();

 protected:
  void on_create() override;
  void on_start() override;
  void on_enable() override;
  void on_disable() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  int zb_ = 0;
  void ChangeState(VirusGameState state);
  engine::Tweens& tweens();
  void CoinBurst();
  void AdvanceLevelTask();

  MirtStateMachine::StateMachine<VirusGameState>* _fsm = nullptr;
  bool _firstIn = true;
  bool _isGetAward = false;
  bool _isClickSpace = false;
  bool _isSettle = false;
  float _gameOverTime = 0;
  engine::Sequence _flyIn;  // the title's ship fly-in, ending in Upgrade
};
