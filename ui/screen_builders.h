// The layout of each screen in the 1080 x 1920 reference frame (positions are from the
// frame's centre, y up, unless an anchor says otherwise). Each builder creates the screen's
// objects, attaches its component with its references set, and returns the component.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
class UiButton;
class UiGroup;
}  // namespace engine

class UIMainPanel;
class UITittlePanel;
class UICoinPanel;
class UISettlePanel;
class UIRestartPanel;
class SwBuffManager;
class SwBuff2Jiemian;
class JiangliTanchuangPlan;
class ResetGamePlan;
class Win;

namespace screens {

// The text of a "UI" key in the current language, or the fallback without a table.
std::string T(std::string_view key, const std::string& fallback);

engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sort_order);

UIMainPanel& BuildHud(engine::GameObject& canvas);
UITittlePanel& BuildTitle(engine::GameObject& canvas);
UICoinPanel& BuildCoinPanel(engine::GameObject& canvas);
void BuildMenuLayer(engine::GameObject& canvas);
// The four ship upgrades above the start button, inside the menu layer; also the player-info
// component and the error tip. After BuildMenuLayer.
void BuildUpgradePanel(engine::GameObject& canvas);
void BuildBanners(engine::GameObject& canvas);

SwBuffManager& BuildPerkChoice(engine::GameObject& canvas);
SwBuff2Jiemian& BuildPowerUpChooser(engine::GameObject& canvas);
JiangliTanchuangPlan& BuildRewardPopup(engine::GameObject& canvas);
ResetGamePlan& BuildRevivePanel(engine::GameObject& canvas);
Win& BuildWin(engine::GameObject& canvas);
// A small window of the menus: its backdrop, its root (with a transparency group) and a
// titled panel of the given height; the root is built last so it lies over the backdrop.
struct Window {
  engine::GameObject* root;
  engine::GameObject* backdrop;
  engine::UiGroup* group;
  engine::GameObject* panel;
};
Window MakeWindow(engine::GameObject& canvas, const std::string& name, const std::string& backdrop_name,
                  const std::string& title_key, const std::string& title, float height);

// The red cross in the top-right corner of a window's panel, named "Close".
engine::UiButton& CloseCross(engine::GameObject& panel);

// The coin and stamina exchange windows and the PlanManager that shows them.
void BuildExchangeWindows(engine::GameObject& canvas);
// The title's side menu (its button and drawer, inside the menu layer) and the windows its
// entries open (settings, handbook). After BuildMenuLayer.
void BuildSideMenu(engine::GameObject& title, engine::GameObject& popups);
// The intro dialogue and the tutorial's pointers. After BuildUpgradePanel.
void BuildTutorial(engine::GameObject& title, engine::GameObject& popups);
// The handbook's list and detail windows (closed).
void BuildHandbook(engine::GameObject& popups);
UISettlePanel& BuildSettlePanel(engine::GameObject& canvas);
UIRestartPanel& BuildRestartPanel(engine::GameObject& canvas);

}  // namespace screens
