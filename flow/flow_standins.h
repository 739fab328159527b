// Where the flow controller reaches the panels, the sound and the combat stats. Each function
// forwards to the real component when the scene has it (flow tests run without most panels)
// and notes the call, so tests can follow the flow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace flow_standin {

// The calls noted so far, by name, e.g. "RewardPopup.OpenLayer"; cleared with the game context.
std::vector<std::string>& Journal();
void Note(std::string_view call);
bool WasCalled(std::string_view call);

// Panels and widgets.
void TitlePanelActive();
void TitleSetLoadingBar(float fraction);
void TitleFadeOut();
void MainPanelActive();
void MainPanelUnActive();
void MainPanelGengxinJindu();
void MainPanelSetNenglzhi(float value);
void MainPanelHideGuanqia(bool hide);
void CoinPanelActive();
void CoinPanelRefreshTexts();
void SettlePanelUnActive();
void RestartPanelUnActive();
void RestartPanelSetLeftTime(int seconds);
void RevivePopupOpenLayer();
void JianCeOpen();
void JianCeClose();
void OpenTiliDuihuan();
void FloatTip(const std::string& text, engine::GameObject* at);

}  // namespace flow_standin
