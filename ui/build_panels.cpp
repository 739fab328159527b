/*
 * Fills the scene in one pass: pictures and the text table first, then the managers, three
 * canvases and the screens on them. The builders return references, and UIMrg keeps plain pointers
 * to some of those panels, so they must live as long as it uses them.
 */
#include "ui/build_panels.h"

#include "flow/pause_hook.h"
#include "ui/main_button.h"
#include "ui/pause_card.h"

#include <string>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/reset_game_plan.h"
#include "flow/virus_game_mrg.h"
#include "i18n/read_text_config.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "presentation/rewarded_ad.h"
#include "presentation/sponsor_card_ad.h"
#include "save/player_data_manager.h"
#include "ui/guanqia_show_manager.h"
#include "ui/menu_layer.h"
#include "ui/progress_widgets.h"
#include "ui/screen_builders.h"
#include "ui/screen_builders_daily.h"
#include "ui/shipei_manager.h"
#include "ui/shop_screens.h"
#include "ui/ui_coin_panel.h"
#include "ui/ui_kit.h"
#include "ui/ui_main_panel.h"
#include "ui/ui_mrg.h"
#include "ui/ui_settle_panel.h"
#include "ui/ui_tittle_panel.h"

namespace {

// An existing table is kept, so no second one is created beside it. A new one starts in the saved
// language and gets a callback that stores a changed language code and saves at once.
void EnsureTextTable(engine::Context& context) {
  if (ReadTextConfig::_instance) return;
  auto& o = context.scene().create("ReadTextConfig");
  o.add_component<ReadTextConfig>(PlayerDataManager::Instance().Data.savelanguage, [](int code) {
    PlayerDataManager::Instance().Data.savelanguage = code;
    PlayerDataManager::Instance().SaveData();
  });
}

}  // namespace

void BuildPanels(engine::Context& context) {
  ui_kit::RegisterPictures(context);
  EnsureTextTable(context);
  engine::Scene& scene = context.scene();

  auto& registry = scene.create("UIMrg").add_component<UIMrg>();
  scene.create("GugeGuanggaoManager").add_component<GugeGuanggaoManager>();
  scene.create("ShipeiManager").add_component<ShipeiManager>();
  InstallSponsorCardAd(context);

  auto& hud = screens::Canvas(scene, "HudCanvas", 10);
  auto& title = screens::Canvas(scene, "TitleCanvas", 20);
  auto& popups = screens::Canvas(scene, "PopupCanvas", 30);

  registry.mainPanel = &screens::BuildHud(hud);
  registry.titlePanel = &screens::BuildTitle(title);
  registry.coinPanel = &screens::BuildCoinPanel(title);
  screens::BuildMenuLayer(title);
  screens::BuildUpgradePanel(title);
  screens::BuildShop(title);
  // This looks up JianCeManager's layer while it runs and falls back to the title canvas, so
  // whatever sets that layer has to come earlier. Its buttons find their screens only when
  // pressed, which lets BuildDailyScreens run later.
  screens::BuildDailyEntries(title);
  screens::BuildBanners(hud);
  screens::BuildSideMenu(title, popups);
  screens::BuildTutorial(title, popups);
  screens::BuildPerkChoice(popups);
  screens::BuildPowerUpChooser(popups);
  screens::BuildRewardPopup(popups);
  screens::BuildRevivePanel(popups);
  screens::BuildWin(popups);
  screens::BuildExchangeWindows(popups);
  registry.settlePanel = &screens::BuildSettlePanel(popups);
  registry.restartPanel = &screens::BuildRestartPanel(popups);
  screens::BuildDailyScreens(popups);
  screens::BuildPauseCard(popups);
  scene.create("PauseHook").add_component<PauseHook>();
  scene.create("ConfirmKey").add_component<ui_kit::ConfirmKey>();
  // Both panels must be registered by now, because the title panel takes its _coinBg from the coin
  // panel.
  registry.titlePanel->_coinBg = registry.coinPanel->_coinBg;

  RegisterFloatTipTemplate(scene);
}
