#include "flow/flow_standins.h"

#include <algorithm>

#include "foundation/game_context.h"
#include "waves/virus_mrg.h"

namespace flow_standin {
namespace {

struct StandInState {
  std::vector<std::string> journal;
  int shoot_num = 2;
  bool registered = false;
};

StandInState& state() {
  static StandInState s;
  if (!s.registered) {
    s.registered = true;
    RegisterGameReset([] {
      s.journal.clear();
      s.shoot_num = 2;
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

void PlaySound(std::string_view name, float) { Note("Sound:" + std::string(name)); }
void TingdunLong() { Note("Tingdun.tingdunGjiLong"); }
void ScenePropRemoveAll() { Note("ScenePropMrg.RemoveAll"); }
void SpawnDeathEffect(engine::GameObject*) { Note("EffectPools.Death"); }

void ShipSetPlayerState(bool, bool) {}
void ShipSetInvincible(bool) {}
void ShipRevive() { Note("VirusPlayer.Revive"); }
void ShipUpgrade() { Note("VirusPlayer.Upgrade"); }
void ShipInitiViceWeapon(int zb) { Note("VirusPlayer.InitiViceWeapon:" + std::to_string(zb)); }
void ShipResetViceWeapon() {}
void ShipAddShootPower(int) {}
void ShipSetShootPower(int) {}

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

int ShootNum() { return state().shoot_num; }
void SetShootNum(int count) { state().shoot_num = count; }
void AddShootNum(int count) { state().shoot_num += count; }
void AddWeaponLevel(int) {}
void AddShootSpeed(int) {}

}  // namespace flow_standin
