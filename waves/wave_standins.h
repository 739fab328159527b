// What the spawner asks of the flow controller and the panels, through replaceable calls:
// the flow controller's game-over flag and ship, the wave banner, the wave counter display,
// the boss health bar, the perk panel's open flag, the boss fanfare, the drops in the
// playfield, the HUD and the reward popup. The flow controller and the panels assign these
// when they start; a new game context puts the defaults back.
//
// Without a banner, the default wave-cleared banner continues by itself as the banner would
// after its choice: the next wave after wave 1 (and after wave 2 on a boss level), otherwise
// the end of the level.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace splitfire {

struct WaveStandIns {
  // VirusGameMrg.isGameOver.
  static inline std::function<bool()> IsGameOver;
  static inline std::function<void(bool)> SetGameOver;
  // VirusGameMrg.VirusPlayer: the ship's scene object, or null.
  static inline std::function<engine::GameObject*()> VirusPlayer;
  // JiesuanTishi: the banner is given the wave number, picks its picture (setTuMsg) and is
  // shown when `show`. When unset the level continues by itself (see above).
  static inline std::function<void(int boci, bool show)> WaveBanner;
  // BociShow: the wave counter display goes back to `boci` (setMsgWenben).
  static inline std::function<void(int boci)> BociShow;
  // BossXueTiaoManager.initTiao(max) and setHideShowXt(show).
  static inline std::function<void(float max)> BossBarInit;
  static inline std::function<void(bool show)> BossBarShow;
  // The perk choice panel's isOpen: the clear check waits while it is open.
  static inline std::function<bool()> IsPerkPanelOpen;
  // AudioManagers.playYx(2) / tingzhiYx(2).
  static inline std::function<void()> BossFanfareStart;
  static inline std::function<void()> BossFanfareStop;
  // UIMainPanel.UnActive.
  static inline std::function<void()> HideMainPanel;
  // JiangliTanchuangPlan: a new empty perk list, the second perk picture hidden.
  static inline std::function<void()> ResetRewardPerks;

  // Unset, these read the flow controller (VirusGameMrg.instance) when there is one, and a
  // flag of their own otherwise.
  static bool GameOver();
  static void GameOver(bool value);
  static engine::GameObject* Player();

  static void Reset();
  static void EnsureReset();

 private:
  static inline bool gameOver_ = false;
};

}  // namespace splitfire
