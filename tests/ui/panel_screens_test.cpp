// Pictures of each screen through the software renderer: title, HUD in play, perk choice,
// reward popup, revive panel, sponsor card, the title's upgrades, the weapon shop, the daily screens. They
// must render; set SPLITFIRE_SCREENS_DIR to keep half-size PNGs for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/art.h"
#include "engine/picture.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "flow/reset_game_plan.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "meta/sw_buff_manager.h"
#include "save/data_manager.h"
#include "tests/ui/panel_world.h"
#include "ui/progress_widgets.h"
#include "ui/ui_main_panel.h"

namespace {

// The member w is built before this constructor's body runs, so the panels already exist when the
// headless renderer is attached to their context and no window is needed. PanelWorld makes the
// ship as a bare object, so the fixture adds the pictures that give the frames a ship and a
// background.
class PanelScreens : public ::testing::Test {
 protected:
  PanelScreens() {
    // Without the variable, pictures go under the test world's own data folder. Both sizes keep
    // the 1080 x 1920 shape: 540 x 960 is half of it, 270 x 480 a quarter, which makes the
    // ordinary run draw far fewer pixels.
    const char* dir = std::getenv("SPLITFIRE_SCREENS_DIR");
    full_ = dir != nullptr;
    out_ = full_ ? std::filesystem::path(dir) : w.world.data_folder() / "screens";
    std::filesystem::create_directories(out_);
    renderer_ = &engine::Renderer::install_headless(w.context(), full_ ? 540 : 270, full_ ? 960 : 480);
    auto& book = engine::PictureBook::of(w.context());
    book.add("test/backdrop", {1080, 1920}, [](engine::art::Image& img) { engine::art::backdrop(img, {}); });
    book.add("test/ship", {170, 210}, [](engine::art::Image& img) { engine::art::ship(img, {}); });
    auto& bg = w.scene().create("Backdrop");
    bg.transform().set_position({0, 1, 0});
    // World sizes follow 100 picture pixels to a unit: 1080 x 1920 becomes 10.8 x 19.2, and the
    // ship's 170 x 210 becomes 1.7 x 2.1. The order of -100 keeps the backdrop behind sprites with
    // a higher order.
    bg.add_component<engine::Sprite>(engine::Picture("test/backdrop"), engine::Vec2{10.8f, 19.2f})
        .sorting_order = -100;
    w.ship->add_component<engine::Sprite>(engine::Picture("test/ship"), engine::Vec2{1.7f, 2.1f});
  }

  // Draws the state as it stands without stepping the world, so a caller chooses the moment with
  // step_seconds first. Pixels are not compared; the check is that a file of more than 1000 bytes
  // was written. A failed ASSERT leaves this helper, not the test that called it.
  void shot(const std::string& name) {
    renderer_->draw_frame();
    std::string error;
    ASSERT_TRUE(renderer_->save_png(out_ / (name + ".png"), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(out_ / (name + ".png")), 1000u) << name;
  }

  PanelWorld w;
  bool full_ = false;
  std::filesystem::path out_;
  engine::Renderer* renderer_ = nullptr;
};

// One continuous run: each picture starts from the state the steps before it left, so moving or
// removing a step changes the later ones.
TEST_F(PanelScreens, EveryScreenOfALevelRenders) {
  w.step_seconds(1.0);
  shot("0_loading");
  w.to_title();
  shot("1_title");
  w.tap("StartButton");
  w.step_seconds(0.3);
  shot("2_wave_banner");
  w.step_seconds(1.5);
  VirusGameDataAdapter::AddLevelCoin(1280);
  UIMainPanel::instance->nenglzhi = 0.64f;
  UIMainPanel::instance->gengxinJindu();
  // The events fire at (-2, 4), (-1, 3), (0, 2) and (1, 1), a quarter of a second apart, so the
  // HUD picture catches their effects at different ages.
  for (int i = 0; i < 4; ++i) {
    Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent({-2.0f + i, 4.0f - i}));
    if (ComboM::instance) ComboM::instance->OnVirusDeath();
    w.step_seconds(0.25);
  }
  shot("3_hud");
  // Polls the state instead of sleeping a fixed time, and fails once step_until's default of 10
  // seconds runs out.
  ASSERT_TRUE(w.step_until([] { return JiesuanTishi::instance->banner->active_self(); }));
  w.step_seconds(0.5);
  shot("4_wave_cleared");
  ASSERT_TRUE(w.step_until([] { return SwBuffManager::instance->IsOpen(); }));
  w.step_seconds(0.4);
  // Card3 only selects; the picture is taken before Ok so that it shows the choice still open with
  // a card picked.
  w.tap("Card3");
  w.step_seconds(0.3);
  shot("5_perk_choice");
  w.tap("Ok");
  w.step_seconds(1);
  if (BossXueTiaoManager::instance) {
    BossXueTiaoManager::instance->setHideShowXt(true);
    BossXueTiaoManager::instance->initTiao(100);
    BossXueTiaoManager::instance->changeTiao(35);
  }
  shot("6_hud_boss");
  for (int i = 0; i < 7; ++i) JingyanZhi::instance->upJyanzhi();
  w.step_seconds(0.6);
  shot("6b_power_up_chooser");
  w.tap("Buff1");
  w.step_seconds(0.4);
  // Raising the state event ends the run without having to steer the ship into a virus.
  Tool::EventManager::TriggerEvent(Events::VirusGameStateEvent(VirusGameState::GameOver));
  w.step_seconds(1.2);
  shot("7_revive");
  w.tap("SuperRevive");
  w.step_seconds(0.8);
  shot("8_sponsor_card");
  ASSERT_TRUE(w.step_until([this] { return w.mrg->State() == VirusGameState::Settle; }));
  w.step_seconds(0.4);
  shot("9_level_cleared");
  w.step_seconds(1.3);
  shot("10_reward");
  w.tap("Claim");
  // A quarter of a second after the claim the coins are still in flight; the later four seconds
  // leave time for the return to the title.
  w.step_seconds(0.25);
  shot("11_coin_burst");
  w.step_seconds(4);
  shot("12_title_again");
}

// The refused third tap still returns true, because tap reports whether the button took the press,
// not whether the purchase went through.
TEST_F(PanelScreens, TitleUpgradesWithHintsAndARefusal) {
  w.record().jinbi = 2100;
  w.to_title();
  shot("13_title_upgrades");
  ASSERT_TRUE(w.tap("UpHuoli"));  // 1000: bought, 1100 left
  ASSERT_TRUE(w.tap("UpHuoli"));  // 1050: bought, 50 left
  ASSERT_TRUE(w.tap("UpHuoli"));  // 1150: refused
  w.step_seconds(0.3);
  shot("14_upgrade_refused");
}

TEST_F(PanelScreens, WeaponShopPanelConfirmationAndTryOut) {
  w.record().fuwuqiList.clear();
  // This world has no DataManager component, so the test calls the static set-up itself. It has to
  // run between the clear and the indexing, since entries 1 and 4 are changed right after.
  DataManager::initFuwuqi();
  w.record().fuwuqiList[1].isjiesuo = w.record().fuwuqiList[4].isjiesuo = true;
  w.record().currFuwuqi = 4;
  w.record().zhuanshi = 100;
  w.record().jinbi = 1200;
  w.to_title();
  ASSERT_TRUE(w.tap("WeaponsButton"));
  w.step_seconds(0.8);
  shot("15_weapon_panel");
  // Slots share child names such as Suo, and find returns the first match, so the search is
  // limited to one slot's subtree.
  ASSERT_TRUE(w.tap("Suo", w.find("Fuwuqi7")));
  w.step_seconds(0.6);
  shot("16_buy_confirmation");
  ASSERT_TRUE(w.tap("Queren"));  // 160 diamonds: refused
  w.step_seconds(0.3);
  shot("17_buy_refused");
  ASSERT_TRUE(w.tap("Quxiao"));
  w.step_seconds(1.5);  // the refusal's tip has gone
  ASSERT_TRUE(w.tap("Suo", w.find("Fuwuqi3")));
  w.step_seconds(0.6);
  shot("18_special_tip");
  ASSERT_TRUE(w.tap("Zhidaole"));
  w.step_seconds(0.5);
  ASSERT_TRUE(w.tap("CloseWeapons"));
  w.step_seconds(0.8);
  ASSERT_TRUE(w.tap("ShiyongButton"));
  w.step_seconds(0.6);
  shot("19_try_out");
}

TEST_F(PanelScreens, TheDailyScreensFromTheTitle) {
  w.record().jici = 0;  // the lottery opens at the title's first look
  w.to_title();
  shot("20_daily_lottery");
  w.tap("Close", w.find("MeiriChoujaingJiemian"));
  w.step_seconds(0.6);
  for (const char* entry : {"DailyButton", "TaskButton", "WheelButton"}) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(w.tap(entry));
    w.step_seconds(0.6);
    shot(std::string("21_") + entry);
    // The entry is a char pointer, so it is wrapped in std::string to compare the text and not the
    // address. Each button opens a screen with a different object name, and Close is searched for
    // inside that screen.
    ASSERT_TRUE(w.tap("Close", w.find(entry == std::string("DailyButton")  ? "QiandaoManager"
                                      : entry == std::string("TaskButton") ? "TaskManager"
                                                                           : "ZhuanpanContorl")));
    w.step_seconds(0.6);
  }
  ASSERT_TRUE(w.tap("WheelButton"));
  w.step_seconds(0.6);
  ASSERT_TRUE(w.tap("Spin"));
  w.step_seconds(1.5);
  shot("22_wheel_turning");
}

}  // namespace
