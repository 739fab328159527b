// The title's side menu and the settings it opens: the drawer's slide ignores presses while it
// moves; the sound and music switches and the language are saved at once and read back after
// a restart; a language choice relabels every screen on display; error tips go by themselves.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "presentation/kai_guan_manager.h"
#include "tests/ui/panel_world.h"
#include "ui/error_manager.h"
#include "ui/menu_layer.h"
#include "ui/shezhi_manager.h"
#include "ui/side_menu.h"
#include "ui/ui_an_contorl.h"

namespace {

class Menus : public ::testing::Test {
 protected:
  void SetUp() override { w.to_title(); }
  float DrawerX() { return w.find("Caidan")->get_component<engine::RectTransform>()->anchored_position.x; }
  std::string Text(const std::string& name, engine::GameObject* root = nullptr) {
    return w.find(name, root)->get_component<engine::UiText>()->text;
  }
  int Tips() {
    auto& errors = *ErrorManager::instance;
    engine::GameObject& at = errors.parant ? *errors.parant : errors.game_object();
    int n = 0;
    for (engine::GameObject* c : at.children()) n += c->name() == "ErrorTip";
    return n;
  }
  PanelWorld w;
};

TEST_F(Menus, TheDrawerMovesOnceForTwoQuickPressesAndBackOnTheNext) {
  auto& menu = *CemianCaidanManager::instance;
  EXPECT_FLOAT_EQ(DrawerX(), menu.start.x);
  ASSERT_TRUE(w.tap("CaidanBtn"));
  w.step_seconds(0.2);
  ASSERT_TRUE(w.tap("CaidanBtn"));  // still moving: ignored
  w.step_seconds(0.5);
  EXPECT_FLOAT_EQ(DrawerX(), menu.end.x);
  EXPECT_FALSE(menu.isYidongz);
  EXPECT_TRUE(w.visible("OpenShezhi"));
  ASSERT_TRUE(w.tap("CaidanBtn"));
  w.step_seconds(0.7);
  EXPECT_FLOAT_EQ(DrawerX(), menu.start.x);
  EXPECT_TRUE(menu.isOpenCaidan);
}

TEST_F(Menus, SwitchesAndLanguageAreSavedAndRelabelTheScreensAtOnce) {
  ASSERT_TRUE(w.tap("CaidanBtn"));
  w.step_seconds(0.7);
  ASSERT_TRUE(w.tap("OpenShezhi"));
  w.step_seconds(0.4);
  ASSERT_TRUE(ShezhiManager::instance->IsOpen());
  engine::GameObject* settings = w.find("Shezhi");
  EXPECT_TRUE(w.find("Xuanzhong", w.find("Yuyan8"))->active_self());  // the Chinese of this world
  ASSERT_TRUE(w.tap("Track", w.find("Yinxiao", settings)));
  ASSERT_TRUE(w.tap("Track", w.find("Yinyue", settings)));
  EXPECT_EQ(Text("I18n_Start"), "开始游戏");
  ASSERT_TRUE(w.tap("Yuyan0"));                  // English
  EXPECT_EQ(Text("I18n_Start"), "Start");        // the menu behind the window
  EXPECT_EQ(Text("I18n_Settings"), "Settings");  // and the window itself
  EXPECT_EQ(Text("I18n_Handbook"), "Virus guide");
  EXPECT_TRUE(w.find("Xuanzhong", w.find("Yuyan0"))->active_self());
  EXPECT_FALSE(w.find("Xuanzhong", w.find("Yuyan8"))->active_self());
  ASSERT_TRUE(w.tap("Close", settings));
  EXPECT_FALSE(ShezhiManager::instance->IsOpen());

  PlayerDataManager::ResetInstance();  // what the next launch reads
  EXPECT_FALSE(w.record().yinxiaoKaiguan);
  EXPECT_FALSE(w.record().yinyueKaiguan);
  EXPECT_EQ(w.record().savelanguage, 10);
  auto& fresh = w.scene().create("FreshSwitch").add_component<KaiGuanManager>();
  fresh.isYinxiaoOrYinyue = YinxiaoMeiju::yinyue;
  w.step();
  EXPECT_FALSE(fresh.kaiguan);
  // A switch shown again (the pause card's, say) shows what another switch saved meanwhile.
  fresh.game_object().set_active(false);
  w.record().yinyueKaiguan = true;
  fresh.game_object().set_active(true);
  EXPECT_TRUE(fresh.kaiguan);
}

TEST_F(Menus, TheStatusAndSideGroupsSlideInWithTheMenuAndOutWithARun) {
  auto& slides = *UiAnContorl::instance;
  auto at = [](engine::GameObject* o) {
    return o->get_component<engine::RectTransform>()->anchored_position;
  };
  EXPECT_EQ(at(slides.zhuangtai), slides.end);
  EXPECT_EQ(at(slides.zhuangtaiSx), slides.endSx);
  ASSERT_TRUE(w.tap("StartButton"));
  w.step_seconds(0.7);
  EXPECT_EQ(at(slides.zhuangtai), slides.start);
  EXPECT_EQ(at(slides.zhuangtaiSx), slides.startSx);
  JianCeManager::instance->openJiance();
  w.step_seconds(0.3);  // on the way
  EXPECT_NE(at(slides.zhuangtaiSx), slides.endSx);
  w.step_seconds(0.4);
  EXPECT_EQ(at(slides.zhuangtaiSx), slides.endSx);
}

TEST_F(Menus, ErrorTipsLiveTheirOwnShortTimeSideBySide) {
  auto& errors = *ErrorManager::instance;
  EXPECT_FLOAT_EQ(errors.zihui, 0.3f);
  errors.genterError("a");
  w.step_seconds(0.15);
  errors.genterError("b");
  EXPECT_EQ(Tips(), 2);
  w.step_seconds(0.2);  // the first has gone, the second not yet
  EXPECT_EQ(Tips(), 1);
  w.step_seconds(0.2);
  EXPECT_EQ(Tips(), 0);
}

}  // namespace
