/*
 * Passes the flow's requests to whichever panels and managers exist at that moment; with none
 * there, a call leaves at most a journal entry. Panels are looked up again on every call, so no
 * pointer is kept across a scene change. Functions that note a call do so before looking for the
 * panel, so an entry proves the request, not that a panel received it. The setters for the loading
 * bar, coin texts, level display and remaining time leave no entry.
 */
#include "flow/flow_standins.h"

#include <algorithm>

#include "flow/reset_game_plan.h"
#include "foundation/game_context.h"
#include "ui/menu_layer.h"
#include "ui/progress_widgets.h"
#include "ui/ui_coin_panel.h"
#include "ui/ui_main_panel.h"
#include "ui/ui_mrg.h"
#include "ui/ui_settle_panel.h"
#include "ui/ui_tittle_panel.h"

namespace flow_standin {
namespace {

struct StandInState {
  std::vector<std::string> journal;
  bool registered = false;
};

// The first use registers the reset. The flag is set before registering and the reset leaves it
// alone, clearing only the journal, so the callback is added once however many games are reset.
StandInState& state() {
  static StandInState s;
  if (!s.registered) {
    s.registered = true;
    RegisterGameReset([] { s.journal.clear(); });
  }
  return s;
}

}  // namespace

std::vector<std::string>& Journal() { return state().journal; }
void Note(std::string_view call) { state().journal.emplace_back(call); }
// Matches whole entries: after FloatTip("Hi", at) the journal holds "FloatTip:Hi", so asking for
// "FloatTip" gives false.
bool WasCalled(std::string_view call) {
  auto& j = state().journal;
  return std::find(j.begin(), j.end(), call) != j.end();
}

// Once UIMrg exists its answer is final, even a null one; the panel's own static instance serves
// only when there is no UIMrg.
UIMainPanel* Hud() { return UIMrg::instance ? UIMrg::instance->MainPanel() : UIMainPanel::instance; }
UITittlePanel* Title() { return UIMrg::instance ? UIMrg::instance->TitlePanel() : UITittlePanel::instance; }
UICoinPanel* Coins() { return UIMrg::instance ? UIMrg::instance->CoinPanel() : UICoinPanel::instance; }

void TitlePanelActive() {
  Note("UITittlePanel.Active");
  // The title replaces the HUD of a finished or given-up run.
  if (auto* hud = Hud(); hud && hud->Shown()) hud->UnActive();
  if (auto* t = Title()) t->Active();
}
void TitleSetLoadingBar(float fraction) {
  if (auto* t = Title()) t->SetLoadingBar(fraction);
}
// The entry reads the same on both paths, also when the title is closed directly for want of a
// UIMrg.
void TitleFadeOut() {
  Note("UIMrg.FadeOut");
  if (UIMrg::instance)
    UIMrg::instance->FadeOut();
  else if (auto* t = Title())
    t->UnActive();
}
void MainPanelActive() {
  Note("UIMainPanel.Active");
  if (auto* h = Hud()) h->Active();
}
void MainPanelUnActive() {
  Note("UIMainPanel.UnActive");
  if (auto* h = Hud()) h->UnActive();
}
void MainPanelGengxinJindu() {
  Note("UIMainPanel.gengxinJindu");
  if (auto* h = Hud()) h->gengxinJindu();
}
// The value is stored before gengxinJindu runs, so the refresh can see it. The panel is called
// directly, so no separate gengxinJindu entry is noted.
void MainPanelSetNenglzhi(float value) {
  Note("UIMainPanel.nenglzhi");
  if (auto* h = Hud()) {
    h->nenglzhi = value;
    h->gengxinJindu();
  }
}
void MainPanelHideGuanqia(bool hide) {
  if (auto* h = Hud()) h->showGuanqia(!hide);
}
// Hides the HUD without going through MainPanelUnActive, so the journal shows no
// UIMainPanel.UnActive for it.
void CoinPanelActive() {
  Note("UICoinPanel.Active");
  // The total counter takes the top of the screen over from the HUD's counters.
  if (auto* hud = Hud(); hud && hud->Shown()) hud->UnActive();
  if (auto* c = Coins()) c->Active();
}
void CoinPanelRefreshTexts() {
  if (auto* c = Coins()) c->SetCoinText();
}
void SettlePanelUnActive() {
  Note("SettlePanel.UnActive");
  if (UIMrg::instance && UIMrg::instance->SettlePanel()) UIMrg::instance->SettlePanel()->UnActive();
}
void RestartPanelUnActive() {
  Note("UIRestartPanel.UnActive");
  if (UIMrg::instance && UIMrg::instance->RestartPanel()) UIMrg::instance->RestartPanel()->UnActive();
}
void RestartPanelSetLeftTime(int seconds) {
  if (UIMrg::instance && UIMrg::instance->RestartPanel())
    UIMrg::instance->RestartPanel()->SetLeftTime(seconds);
}
void RevivePopupOpenLayer() {
  Note("ResetGamePlan.OpenLayer");
  if (ResetGamePlan::instance) ResetGamePlan::instance->OpenLayer();
}
void JianCeOpen() {
  Note("JianCeManager.openJiance");
  if (JianCeManager::instance) JianCeManager::instance->openJiance();
}
void JianCeClose() {
  Note("JianCeManager.closeJiance");
  if (JianCeManager::instance) JianCeManager::instance->closeJiance();
}
void OpenTiliDuihuan() {
  Note("PlanManager.openTiliDuihuan");
  if (PlanManager::instance) PlanManager::instance->openTiliDuihuan();
}
void FloatTip(const std::string& text, engine::GameObject* at) {
  Note("FloatTip:" + text);
  if (HasGameContext()) ShowFloatTip(GameContext(), text, at);
}

}  // namespace flow_standin
