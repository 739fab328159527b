#include "flow/flow_standins.h"

#include <algorithm>

#include "foundation/game_context.h"
#include "player/virus_player.h"
#include "player/virus_player_data_adapter.h"
#include "presentation/presentation_hooks.h"
#include "presentation/tingdun.h"
#include "waves/virus_mrg.h"

namespace flow_standin {
namespace {

struct StandInState {
  std::vector<std::string> journal;
  bool registered = false;
};

StandInState& state() {
  static StandInState s;
  if (!s.registered) {
    s.registered = true;
    RegisterGameReset([] {
      s.journal.clear();
    });
  }
  return s;
}

}  // namespace

std::vector<std::string>& Journal() { return state().journal; }
void Note(std::string_view call) { state().journal.emplace_back(call); }
bool WasCalled(std::string_view call) {
  auto& j = state().journal;
  return std::find(j.begin(), j.end(), call) != j.end();
}

void TitlePanelActive() { Note("UITittlePanel.Active"); }
void TitlePanelUnActive() { Note("UITittlePanel.UnActive"); }
void TitleSetLoadingBar(float) {}
void TitleFadeOut() { Note("UIMrg.FadeOut"); }
void MainPanelActive() { Note("UIMainPanel.Active"); }
void MainPanelUnActive() { Note("UIMainPanel.UnActive"); }
void MainPanelGengxinJindu() { Note("UIMainPanel.gengxinJindu"); }
void MainPanelSetNenglzhi(float) { Note("UIMainPanel.nenglzhi"); }
void MainPanelHideGuanqia(bool) {}
void CoinPanelActive() { Note("UICoinPanel.Active"); }
void CoinPanelRefreshTexts() {}
void SettlePanelUnActive() { Note("SettlePanel.UnActive"); }
void RestartPanelUnActive() { Note("UIRestartPanel.UnActive"); }
void RestartPanelSetLeftTime(int) {}
void RewardPopupOpenLayer() { Note("JiangliTanchuangPlan.OpenLayer"); }
void RevivePopupOpenLayer() { Note("ResetGamePlan.OpenLayer"); }
void WinOpenLayer() { Note("Win.OpenLayer"); }
void GuanqiaShowNext() { Note("GuanqiaShowManager.nextGuanqia"); }
void JingyanZhiInit() { Note("JingyanZhi.initJingyanTiao"); }
void BossBarShow(bool) { Note("BossXueTiaoManager.setHideShowXt"); }
void BociShowSet(int) {}
void SwBuffShowBoci() {}
void JianCeOpen() { Note("JianCeManager.openJiance"); }
void JianCeClose() { Note("JianCeManager.closeJiance"); }
void OpenTiliDuihuan() { Note("PlanManager.openTiliDuihuan"); }
void ResetPlayerZhuanshiTili() {}
void FloatTip(const std::string& text, engine::GameObject*) { Note("FloatTip:" + text); }

void PlaySound(std::string_view name, float volume) {
  Note("Sound:" + std::string(name));
  PlayVirusSound(name, volume);
}
void TingdunLong() {
  Note("Tingdun.tingdunGjiLong");
  if (Tingdun::instance) Tingdun::instance->tingdunGjiLong(0.5f);
}
void ScenePropRemoveAll() { Note("ScenePropMrg.RemoveAll"); }
void SpawnDeathEffect(engine::GameObject*) { Note("EffectPools.Death"); }

// The ship is real: each call reaches it when it is in the scene (flow tests run without one).
void ShipSetPlayerState(bool isShoot, bool isControl) {
  if (VirusPlayer::instance) VirusPlayer::instance->SetPlayerState(isShoot, isControl);
}
void ShipSetInvincible(bool invincible) {
  if (VirusPlayer::instance) VirusPlayer::instance->Invincible(invincible);
}
void ShipRevive() {
  Note("VirusPlayer.Revive");
  if (VirusPlayer::instance) VirusPlayer::instance->Revive();
}
void ShipUpgrade() {
  Note("VirusPlayer.Upgrade");
  if (VirusPlayer::instance) VirusPlayer::instance->Upgrade();
}
void ShipInitiViceWeapon(int zb) {
  Note("VirusPlayer.InitiViceWeapon:" + std::to_string(zb));
  if (VirusPlayer::instance) VirusPlayer::instance->InitiViceWeapon(zb);
}
void ShipResetViceWeapon() {}
void ShipAddShootPower(int value) { VirusPlayerDataAdapter::AddShootPower(value); }
void ShipSetShootPower(int value) { VirusPlayerDataAdapter::setShootPower(value); }

void SpawnerGameStart() {
  Note("VirusMrg.GameStart");
  splitfire::VirusMrg::Instance().GameStart();
}
void SpawnerPlayG() {
  Note("VirusMrg.playG");
  splitfire::VirusMrg::Instance().playG();
}
int SpawnerBoci() { return splitfire::VirusMrg::Instance().boci; }
void SpawnerSetBoci(int boci) { splitfire::VirusMrg::Instance().boci = boci; }
void SpawnerYijianZisha() {
  Note("VirusMrg.yijianZisha");
  splitfire::VirusMrg::Instance().yijianZisha();
}

int ShootNum() { return VirusPlayerDataAdapter::GetShootNum(); }
void SetShootNum(int count) { VirusPlayerDataAdapter::setShootNum(count); }
void AddShootNum(int count) { VirusPlayerDataAdapter::AddShootNum(count); }
void AddWeaponLevel(int value) {
  for (int i = 0; i < value; ++i) VirusPlayerDataAdapter::AddWeaponLevel();
}
void AddShootSpeed(int value) {
  for (int i = 0; i < value; ++i) VirusPlayerDataAdapter::AddShootSpeed();
}

}  // namespace flow_standin
