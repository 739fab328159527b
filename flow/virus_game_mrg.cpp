/*
 * Moves a run from loading through the title and play to settlement or game over, using enter and
 * update handlers that the state machine calls. Tween callbacks make the timed moves, such as Load
 * to ShowTitle and ShowTitle to Upgrade; playGamer starts GamePlay, and bus events bring in Settle
 * and GameOver. The coins of a level wait in VirusGameDataAdapter until OnSettleUpdate moves them
 * into the total. Flags such as _isSettle, _isClickSpace and isGameOver carry facts between the
 * handlers and decide when the settlement may pay out. Calls on the ship and the panels are
 * skipped when the object is absent.
 */
#include "flow/virus_game_mrg.h"

#include <cmath>

#include "enemy/death_explosion.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "engine/ui_tween.h"
#include "flow/reset_game_plan.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/timer_manager.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "player/virus_friend.h"
#include "player/virus_player.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_move.h"
#include "presentation/presentation_hooks.h"
#include "presentation/tingdun.h"
#include "props/scene_prop_mrg.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/guanqia_show_manager.h"
#include "ui/menu_layer.h"
#include "ui/progress_widgets.h"
#include "ui/ui_coin_panel.h"
#include "ui/ui_main_panel.h"
#include "ui/ui_mrg.h"
#include "ui/ui_settle_panel.h"
#include "ui/ui_tittle_panel.h"
#include "viceweapon/base_virus_vice_weapon.h"
#include "waves/virus_mrg.h"

using MirtStateMachine::FSMActionName;
using MirtStateMachine::FSMAttribute;
using MirtStateMachine::FSMMethod;

namespace {

// Hands out the live record by reference: an edit is visible at once to other readers, but is
// written out only by a following Save.
PlayerSave& Record() { return PlayerDataManager::Instance().Data; }
void Save() { PlayerDataManager::Instance().SaveData(); }
// The ship is in the scene in the game; flow tests run without one.
void ShipState(bool isShoot, bool isControl) {
  if (auto* ship = VirusPlayer::instance) ship->SetPlayerState(isShoot, isControl);
}

// The five fixed panels come from the scene's registry; flow tests without panels have none.
UIMainPanel* Hud() { return UIMrg::instance ? UIMrg::instance->MainPanel() : nullptr; }
UITittlePanel* Title() { return UIMrg::instance ? UIMrg::instance->TitlePanel() : nullptr; }
UICoinPanel* Coins() { return UIMrg::instance ? UIMrg::instance->CoinPanel() : nullptr; }
UISettlePanel* Settlement() { return UIMrg::instance ? UIMrg::instance->SettlePanel() : nullptr; }
UIRestartPanel* Restart() { return UIMrg::instance ? UIMrg::instance->RestartPanel() : nullptr; }

void HideHud() {
  if (auto* hud = Hud(); hud && hud->Shown()) hud->UnActive();
}
// The title replaces the HUD of a finished or given-up run.
void ShowTitlePanel() {
  HideHud();
  if (auto* t = Title()) t->Active();
}
void SetLoadingBar(float fraction) {
  if (auto* t = Title()) t->SetLoadingBar(fraction);
}
void FadeOutTitle() {
  if (UIMrg::instance) UIMrg::instance->FadeOut();
}
void HideSettlement() {
  if (auto* p = Settlement()) p->UnActive();
}
void HideRestart() {
  if (auto* p = Restart()) p->UnActive();
}
void SetRestartTime(int seconds) {
  if (auto* p = Restart()) p->SetLeftTime(seconds);
}
void OpenMenu() {
  if (JianCeManager::instance) JianCeManager::instance->openJiance();
}
void ShowHudLevel(bool show) {
  if (auto* h = Hud()) h->showGuanqia(show);
}

// The hit-stop, in real seconds, when the energy bar fills.
constexpr float kFullPowerStop = 0.5f;

// The level task "通过 2 关" advances with every cleared level.
constexpr int kLevelTaskId = 2;

}  // namespace

// The state strings must match the names in FSMEnum<VirusGameState>, since binding goes by name.
// None and NextLevel have no handler, so entering them runs nothing here.
std::vector<FSMMethod> VirusGameMrg::FSMMethods() {
  auto mark = [](const char* state, FSMActionName role) { return std::vector<FSMAttribute>{{state, role}}; };
  return {
      {"OnLoadingEnter", mark("Load", FSMActionName::Enter), [this] { OnLoadingEnter(); }},
      {"OnShowTitleEnter", mark("ShowTitle", FSMActionName::Enter), [this] { OnShowTitleEnter(); }},
      {"OnUpgradeEnter", mark("Upgrade", FSMActionName::Enter), [this] { OnUpgradeEnter(); }},
      {"OnPlayEnter", mark("GamePlay", FSMActionName::Enter), [this] { OnPlayEnter(); }},
      {"OnSettleEnter", mark("Settle", FSMActionName::Enter), [this] { OnSettleEnter(); }},
      {"OnSettleUpdate", mark("Settle", FSMActionName::Update), [this] { OnSettleUpdate(); }},
      {"OnGameOverEnter", mark("GameOver", FSMActionName::Enter), [this] { OnGameOverEnter(); }},
      {"OnGameOverUpdate", mark("GameOver", FSMActionName::Update), [this] { OnGameOverUpdate(); }},
  };
}

engine::Tweens& VirusGameMrg::tweens() { return context().tweens(); }

// Needs _fsm, which on_create sets; unlike State(), it has no fallback for a null machine.
void VirusGameMrg::ChangeState(VirusGameState state) { _fsm->ChangeState(state); }

void VirusGameMrg::on_create() {
  Singleton<VirusGameMrg>::on_create();
  _fsm = &MirtStateMachine::StateMachine<VirusGameState>::Initialize(this, VirusGameState::None);
  _firstIn = true;
  _isSettle = false;
  instance = this;
}

void VirusGameMrg::on_destroy() {
  Singleton<VirusGameMrg>::on_destroy();
  // Clears the pointer only while it still refers to this object, so a newer controller that has
  // taken it over keeps it.
  if (instance == this) instance = nullptr;
}

void VirusGameMrg::on_enable() {
  Tool::EventManager::AddListener<Events::VirusGameStateEvent>(this);
  Tool::EventManager::AddListener<FirstByteClick5DownEvent>(this);
}

void VirusGameMrg::on_disable() {
  Tool::EventManager::RemoveListener<Events::VirusGameStateEvent>(this);
  Tool::EventManager::RemoveListener<FirstByteClick5DownEvent>(this);
}

void VirusGameMrg::on_start() {
  // Without the guard, a second start in the same process would put the level back to 1.
  if (!VirusGameDataAdapter::IsLoaded()) VirusGameDataAdapter::Load();
  ChangeState(VirusGameState::Load);
  HideSettlement();
  HideRestart();
  VirusPlayerDataAdapter::AddShootPower(Record().dataBean.huoli);
  VirusGameDataAdapter::setCoin(Record().jinbi);
}

void VirusGameMrg::on_frame() {
  // Keeps the shot count usable: 0 or less becomes 2, while 1 stays 1.
  if (VirusPlayerDataAdapter::GetShootNum() <= 0) VirusPlayerDataAdapter::setShootNum(2);
}

void VirusGameMrg::OnEvent(Events::VirusGameStateEvent e) {
  // Only the two ends of a run are accepted from the bus; an event naming another state is
  // ignored, so title and play are reached through this class's own calls.
  if (e.GameState == VirusGameState::GameOver || e.GameState == VirusGameState::Settle)
    ChangeState(e.GameState);
}

// The press is only remembered here. OnSettleUpdate consumes it on a later frame, and resetGame
// drops it.
void VirusGameMrg::OnEvent(FirstByteClick5DownEvent) { _isClickSpace = true; }

void VirusGameMrg::OnLoadingEnter() {
  ShowTitlePanel();
  // The tween runs from 0 to 10 and the bar takes a fraction, hence the division: after one of the
  // two seconds v is 5 and the bar stands at 0.5.
  tweens()
      .value(0, 10, 2.0f, [](float v) { SetLoadingBar(v / 10); })
      .set_ease(engine::Ease::Linear)
      .on_complete([this] { ChangeState(VirusGameState::ShowTitle); });
}

void VirusGameMrg::OnShowTitleEnter() {
  // On the first entry OnLoadingEnter has already opened the title; later entries come from a
  // finished run and must swap the HUD for it.
  if (!_firstIn) ShowTitlePanel();
  ShipState(false, false);
  if (_virusPlayer) {
    // Starts the ship below its resting place, then moves it up in 0.6 seconds and waits 1.0. The
    // branch without a ship waits the same 1.6 seconds, so Upgrade arrives at the same time.
    _virusPlayer->transform().set_position({0.11f, -15, 0});
    _flyIn = tweens()
                 .sequence()
                 .append(tweens().local_move_y(_virusPlayer->transform(), -2.85f, 0.6f))
                 .append_interval(1.0f)
                 .append_callback([this] { ChangeState(VirusGameState::Upgrade); });
  } else {
    _flyIn = tweens().sequence().append_interval(1.6f).append_callback(
        [this] { ChangeState(VirusGameState::Upgrade); });
  }
  _firstIn = false;
  // Lets the next settlement pay out again; OnSettleUpdate sets this flag once it has handled one.
  _isGetAward = false;
}

void VirusGameMrg::playGamer() {
  PlayerSave& record = Record();
  // A start costs 3 tilizhi. With 2 left the exchange opens and nothing else changes; with 3 the
  // run starts and 0 remain.
  if (record.tilizhi < 3) {
    if (PlanManager::instance) PlanManager::instance->openTiliDuihuan();
    return;
  }
  // A start pressed while the ship still flies in: the fly-in must not end in Upgrade later.
  _flyIn.kill(true);
  if (JianCeManager::instance) JianCeManager::instance->closeJiance();
  record.tilizhi -= 3;
  Save();
  // Coins of a level given up are lost, not carried into the next run's settlement.
  VirusGameDataAdapter::ResetLevelCoin();
  if (JingyanZhi::instance) JingyanZhi::instance->initJingyanTiao();
  // The spawner's boci restarts at 0, while the counter's own boci below starts at 1.
  splitfire::VirusMrg::Instance().boci = 0;
  tweens().delayed_call(0.5f, [] { FadeOutTitle(); }).set_real_time();
  if (zuojiantou) zuojiantou->set_active(false);
  ChangeState(VirusGameState::GamePlay);
  // yijianEnd leaves this true, and OnSettleUpdate does nothing while it is, so a new run has to
  // clear it.
  isGameOver = false;
  if (auto* counter = BociShow::instance) {
    counter->Show();
    counter->boci = 1;
    counter->setMsgWenben();
  }
  splitfire::VirusMrg::Instance().playG();
  // Drops a shot count raised in the previous run, such as the 4 of setHuoliMaxAddShoot or the 10
  // of setZidanshuMax.
  VirusPlayerDataAdapter::setShootNum(2);
  if (PlayerMsgData::instance) PlayerMsgData::instance->resetPlayerZhuanshiTili();
  if (auto* hud = Hud()) hud->gengxinJindu();
}

void VirusGameMrg::OnPlayEnter() {
  PlayerSave& record = Record();
  record.playerKaishiCount += 1;
  Save();
  record.currGuanqia = VirusGameDataAdapter::GetLevel();
  Save();
  engine::log_info("level " + std::to_string(record.currGuanqia) + " started");
  if (auto* hud = Hud()) hud->Active();
  // Undoes the invincibility that OnSettleEnter gives the ship for its flight off the screen.
  if (auto* ship = VirusPlayer::instance) ship->Invincible(false);
  ShipState(true, true);
  splitfire::VirusMrg::Instance().GameStart();
  VirusPlayerDataAdapter::setShootPower(record.playerAtk);
}

// Advances only the first unfinished task with the level id, then returns. With a limit of 2, the
// first clear leaves it at 1, the second makes it 2 and marks it finished, and a third clear
// passes over it. Nothing is saved when no task matches.
void VirusGameMrg::AdvanceLevelTask() {
  for (auto& task : Record().newTaskList) {
    if (task.renwuId != kLevelTaskId || task.iswancheng) continue;
    task.dangqianJindu += 1;
    if (task.dangqianJindu >= task.shangxian) task.iswancheng = true;
    Save();
    return;
  }
}

void VirusGameMrg::OnSettleEnter() {
  if (ScenePropMrg::instance) ScenePropMrg::instance->RemoveAll();
  TimerManager::Instance().FinishTimers();

  PlayerSave& record = Record();
  engine::log_info("level " + std::to_string(VirusGameDataAdapter::GetLevel()) + " cleared");
  // Comes after the log line, which names the level just cleared, and before the record is filled,
  // which must hold the next one.
  VirusGameDataAdapter::AddLevel();
  record.currGuanqia = VirusGameDataAdapter::GetLevel();
  record.guanqiaMr += 1;
  if (GuanqiaShowManager::instance) GuanqiaShowManager::instance->nextGuanqia();
  Save();
  AdvanceLevelTask();

  ShipState(false, false);
  if (auto* ship = VirusPlayer::instance) ship->Invincible(true);
  // Shared by both branches below, so the reward popup and the coin counter also appear when there
  // is no ship to fly off. It captures nothing and therefore does not depend on this function's
  // locals.
  auto fly_off_done = [] {
    PlayVirusSound("Clear", 0.7f);
    if (JiangliTanchuangPlan::instance) JiangliTanchuangPlan::instance->OpenLayer();
    // The total counter takes the top of the screen over from the HUD's counters.
    HideHud();
    if (auto* c = Coins()) c->Active();
  };
  if (_virusPlayer) {
    // The duration grows with the distance left, which keeps the pace near 15 units a second: from
    // -2.85 it is 17.85 / 15 = 1.19 seconds, from 0 exactly 1. _isSettle follows half a second
    // after the flight, and until then presses do not trigger the payout.
    float local_y = _virusPlayer->transform().local_position().y;
    tweens()
        .sequence()
        .append(tweens().move_y(_virusPlayer->transform(), 15, (15 - local_y) / 15))
        .append_callback(fly_off_done)
        .append_interval(0.5f)
        .append_callback([this] { _isSettle = true; });
  } else {
    tweens().sequence().append_callback(fly_off_done).append_interval(0.5f).append_callback([this] {
      _isSettle = true;
    });
  }

  for (auto* orb : nengliang)
    if (context().scene().find(orb->id())) context().scene().destroy(*orb);
  // The orbs were destroyed just above, so their pointers must not remain for a later settlement
  // to visit.
  nengliang.clear();
  if (Win::instance) Win::instance->OpenLayer();
  if (auto* hud = Hud()) {
    hud->nenglzhi = 0;
    hud->gengxinJindu();
  }
}

void VirusGameMrg::OnSettleUpdate() {
  // Four conditions must hold together: a press was remembered, this settlement has not been
  // handled, the ship's exit has finished, and the run was not ended by yijianEnd.
  if (!_isClickSpace || _isGetAward || !_isSettle || isGameOver) return;
  Record().playerDead = false;
  Save();
  // The state remains Settle for another 0.5 or 1.5 seconds, so this update keeps running;
  // changing the flags now stops the payout from repeating on those frames.
  _isGetAward = true;
  _isClickSpace = false;
  _isSettle = false;

  // With no coins to pay, the title follows after 0.5 seconds, without a burst and without opening
  // the menu.
  if (VirusGameDataAdapter::GetCurLevelCoin() < 1) {
    HideSettlement();
    tweens().delayed_call(0.5f, [this] { ChangeState(VirusGameState::ShowTitle); });
    return;
  }
  CoinBurst();
  // Must precede the reset, which would otherwise leave 0 to add. With a total of 120 and 30 level
  // coins, the total becomes 150 and the level coins 0.
  VirusGameDataAdapter::AddTotalCoin(VirusGameDataAdapter::GetCurLevelCoin());
  VirusGameDataAdapter::ResetLevelCoin();
  HideSettlement();
  tweens().delayed_call(1.5f, [this] {
    ChangeState(VirusGameState::ShowTitle);
    OpenMenu();
  });
}

// 10 to 19 coins on a ring of radius 200-250 around the counter, evenly spaced from -180°.
void VirusGameMrg::CoinBurst() {
  auto& random = context().random();
  int n = random.range(10, 20);
  for (int i = 0; i < n; ++i) {
    // With n = 12 the step is 30°, giving -180, -150 and so on up to 150. The last coin stops one
    // step short of 180°, which would coincide with the first.
    float a = 360.0f / n * i - 180;
    float r = random.range(200.0f, 250.0f);
    float rad = a * engine::kDegToRad;
    engine::Vec2 dir{std::cos(rad), std::sin(rad)};
    // The ring's centre lies at y = -96, so a coin at -180° with radius 200 goes to about (-200,
    // -96). The flag is true strictly between -45° and 135°: with 12 coins, the six from -30° to
    // 120°.
    Tool::EventManager::TriggerEvent(
        Events::UIVirusAddTotalCoinEvent({r * dir.x, r * dir.y - 96}, a > -45 && a < 135));
  }
}

void VirusGameMrg::OnGameOverEnter() {
  Record().playerDead = true;
  Save();
  if (ResetGamePlan::instance) ResetGamePlan::instance->OpenLayer();
  TimerManager::Instance().FinishTimers();
  if (_virusPlayer) splitfire::SpawnShipDeath(*_virusPlayer);
  if (VirusPlayer::instance)
    if (BaseVirusViceWeapon* weapon = VirusPlayer::instance->CurViceWeapon()) weapon->ReIniti();
  // The ship is hidden rather than destroyed, so resetGame and reStart can activate and revive the
  // same object.
  if (_virusPlayer) _virusPlayer->set_active(false);
  _gameOverTime = 1;
}

void VirusGameMrg::OnGameOverUpdate() {
  _gameOverTime -= context().time().delta();
  // Stops the countdown at 0 so GameOverTime does not turn negative. Rounding up below shows 1 for
  // as long as any part of the second is left, for example at 0.2.
  if (_gameOverTime <= 0) {
    _gameOverTime = 0;
    SetRestartTime(0);
  } else {
    SetRestartTime(static_cast<int>(std::ceil(_gameOverTime)));
  }
}

void VirusGameMrg::resetGame() {
  _isClickSpace = false;
  HideRestart();
  if (auto* ship = VirusPlayer::instance) ship->Revive();
  if (_virusPlayer) {
    _virusPlayer->set_active(true);
    _virusPlayer->transform().set_position({0, -5, 0});
  }
  ShipState(true, true);
  // Goes to None rather than GamePlay because the run continues: OnPlayEnter would count another
  // start and call the spawner's GameStart again.
  ChangeState(VirusGameState::None);
}

// Appends to the sequence it is given, so steps the caller has already queued play first. The ship
// is activated and revived only after the change to ShowTitle, half a second after the settlement
// panel is hidden.
void VirusGameMrg::reStart(engine::Sequence sq) {
  sq.append_callback([] { HideSettlement(); }).append_interval(0.5f).append_callback([this] {
    ChangeState(VirusGameState::ShowTitle);
    if (auto* ship = VirusPlayer::instance) ship->Revive();
    if (_virusPlayer) _virusPlayer->set_active(true);
    OpenMenu();
  });
}

void VirusGameMrg::yijianEnd() {
  splitfire::VirusMrg::Instance().yijianZisha();
  // Keeps OnSettleUpdate from paying out the abandoned run; the flag stays set until playGamer
  // clears it.
  isGameOver = true;
  splitfire::VirusMrg::Instance().boci = 0;
  Record().playerDead = false;
  Save();
  if (BossXueTiaoManager::instance) BossXueTiaoManager::instance->setHideShowXt(false);
  reStart(tweens().sequence());
}

// Stops the firing but leaves the player in control, unlike the title and the settlement, which
// switch both off.
void VirusGameMrg::tingzhisheji() { ShipState(false, true); }
void VirusGameMrg::kaishisheji() { ShipState(true, true); }
void VirusGameMrg::AddFriend() {
  if (_virusFriend && _virusPlayer) _virusFriend->FllowTarget(_virusPlayer->get_component<VirusPlayerMove>());
}

void VirusGameMrg::RemoveFriend() {
  if (_virusFriend) _virusFriend->NotFllowTarget();
}

void VirusGameMrg::playerUp() {
  if (auto* ship = VirusPlayer::instance) ship->Upgrade();
  PlayVirusSound("UpgradeGun", 0.7f);
}

// The count of 4 lasts until something sets it again, such as setZidanshuGuihuan or
// quxiaoHuoliMaxAddShoot, which both return it to 2.
void VirusGameMrg::setHuoliMaxAddShoot() {
  playerUp();
  VirusPlayerDataAdapter::setShootNum(4);
  if (Tingdun::instance) Tingdun::instance->tingdunGjiLong(kFullPowerStop);
}

void VirusGameMrg::setZidanshuGuihuan() { VirusPlayerDataAdapter::setShootNum(2); }
void VirusGameMrg::quxiaoHuoliMaxAddShoot() { VirusPlayerDataAdapter::setShootNum(2); }
void VirusGameMrg::setZb(int zb) {
  // Stored even when there is no ship, so Zb() can still report the request.
  zb_ = zb;
  if (VirusPlayer::instance) VirusPlayer::instance->InitiViceWeapon(zb);
}

void VirusGameMrg::upzb() {
  // Uses the slot before raising it: starting from 1, the first call asks for slot 1 and leaves 2
  // for the next.
  setZb(upZb);
  showTips("装备升级");
  upZb += 1;
}

void VirusGameMrg::uphl() {
  VirusPlayerDataAdapter::AddShootNum(1);
  if (auto* c = Coins()) c->SetCoinText();
  playerUp();
  showTips("火力升级");
}

void VirusGameMrg::UpHuoli() {
  VirusGameDataAdapter::MinusTotalCoin(1000);
  VirusPlayerDataAdapter::AddWeaponLevel();
  VirusPlayerDataAdapter::AddShootPower(3);
  Record().dataBean.huoli += 1;
  Save();
  VirusPlayerDataAdapter::AddShootSpeed();
}

void VirusGameMrg::addZidan() { VirusPlayerDataAdapter::AddShootNum(1); }
void VirusGameMrg::setZidanshuMax() { VirusPlayerDataAdapter::setShootNum(10); }

void VirusGameMrg::showTips(const std::string& tipStr) {
  if (tipStr.empty()) return;
  ShowFloatTip(context(), tipStr, _virusPlayer);
}

// Hides the whole HUD, not just a coin display, and does so without the Shown check that HideHud
// makes.
void VirusGameMrg::hideJinbi() {
  if (auto* hud = Hud()) hud->UnActive();
}

// The badge comes out of the HUD's level strip as the title opens and goes back into it as the
// run starts, so the level the player is about to play is the one the HUD then shows.
void VirusGameMrg::showGunaqia() {
  ShowHudLevel(false);
  if (guanqia) {
    guanqia->set_active(true);
    if (auto* rect = guanqia->get_component<engine::RectTransform>()) {
      const GuanqiaLayout& at = guanqiaLayout;
      engine::tween_anchored_position(*rect, at.shown, 1);
      rect->anchored_position = at.from;
      tweens().scale(guanqia->transform(), {at.shownScale, at.shownScale, 1}, 1);
      engine::tween_anchored_y(*rect, at.shown.y, 0.8f);
    }
  }
  // The arrow appears with the badge but is switched off by playGamer, not by hideGuanqia.
  if (zuojiantou) zuojiantou->set_active(true);
}

void VirusGameMrg::hideGuanqia() {
  if (guanqia) {
    if (auto* rect = guanqia->get_component<engine::RectTransform>()) {
      const GuanqiaLayout& at = guanqiaLayout;
      engine::tween_anchored_y(*rect, at.hiddenY, 1).set_ease(engine::Ease::InOutBack);
      engine::tween_anchored_y(*rect, at.hiddenY, 0.8f);
      tweens().scale(guanqia->transform(), {at.hiddenScale, at.hiddenScale, 1}, 1);
      engine::tween_anchored_x(*rect, at.hiddenX, 0.2f);
    }
  }
  // Waits for the 0.8 second move to end before the badge disappears and the HUD's level returns.
  // It stands outside the check above, so the HUD's level comes back even without a badge.
  tweens().delayed_call(0.8f, [this] {
    if (guanqia) guanqia->set_active(false);
    ShowHudLevel(true);
  });
}
