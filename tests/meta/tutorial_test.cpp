// The guides: the intro dialogue line by line, and the tutorial's three steps advanced by the
// menu and the upgrade taps, each saved to its own file at once and started once only.
#include <gtest/gtest.h>

#include "engine/ui_elements.h"
#include "i18n/read_text_config.h"
#include "meta/kaichangbai_manager.h"
#include "meta/yindao_manager.h"
#include "save/yindao_data_manager.h"
#include "tests/ui/panel_world.h"

namespace {

// Rereads the guide's flags from their file and returns a copy. It also replaces the loaded data,
// so the steps that follow run on what was saved, and an earlier reference into Data is no longer
// valid.
YindaoData OnDisk() {
  YindaoDataManager::ResetInstance();
  return YindaoDataManager::Instance().Data;
}

TEST(Tutorial, StepsAdvanceFromTheMenuThroughTheUpgradesAndAreSavedAtEachChange) {
  PanelWorld w;
  w.record().jinbi = 10'000;
  w.to_title();
  YindaoData flags = OnDisk();
  EXPECT_TRUE(flags.isWanchengHlYindao);
  EXPECT_TRUE(flags.isOpenHuoliYindao);
  // The flags change at once, but the pointers follow them only in the next step. That is why each
  // visibility check here comes after a step().
  w.step();
  EXPECT_TRUE(w.visible("Yindao1"));
  EXPECT_TRUE(w.find("Yindao1")->active_in_hierarchy());

  ASSERT_TRUE(w.tap("UpShesu"));  // the player reaches into the upgrade panel
  flags = OnDisk();
  // One tap closes step 1 and opens step 2, and both flags must reach the file together.
  EXPECT_FALSE(flags.isOpenHuoliYindao);
  EXPECT_TRUE(flags.isOpenHuoliYindao2);
  w.step();
  EXPECT_FALSE(w.find("Yindao1")->active_self());
  EXPECT_TRUE(w.find("Yindao2")->active_self());

  const int huoli = w.record().dataBean.huoliLv;
  ASSERT_TRUE(w.tap("UpHuoli"));
  flags = OnDisk();
  EXPECT_FALSE(flags.isOpenHuoliYindao2);
  EXPECT_TRUE(flags.isWanchengShiyongYd);
  EXPECT_FALSE(flags.isClickShiyong);
  EXPECT_EQ(w.record().dataBean.huoliLv, huoli + 1);  // the press still buys
  EXPECT_EQ(YindaoManager::Step(), 3);
  w.step();
  EXPECT_FALSE(w.find("Yindao2")->active_self());
  for (const char* cell : {"UpShesu", "UpShouyi", "UpJiazhi"})
    EXPECT_TRUE(w.tap(cell)) << cell;  // nothing covers them

  YindaoManager::OnTryOutPopup();
  EXPECT_FALSE(OnDisk().isWanchengShiyongYd);
  YindaoManager::OnTryOutStarted();
  EXPECT_TRUE(OnDisk().isClickShiyong);
}

TEST(Tutorial, APlayerWhoCannotAffordAnUpgradeGetsNoPointer) {
  PanelWorld w;
  w.record().jinbi = 999;
  w.to_title();
  w.step();
  // The started flag stays false, so a visit without enough coins does not use up the guide.
  EXPECT_FALSE(OnDisk().isWanchengHlYindao);
  EXPECT_FALSE(w.find("Yindao1")->active_self());
}

TEST(Tutorial, AStepInterruptedByQuittingDoesNotComeBack) {
  PanelWorld w;
  w.record().jinbi = 10'000;
  YindaoData& f = YindaoDataManager::Instance().Data;
  // The file as a quit during step 2 leaves it: both steps marked as started, the second still
  // open.
  f.isWanchengHlYindao = f.isWanchengHlYindao2 = f.isOpenHuoliYindao2 = true;
  YindaoDataManager::Instance().SaveData();
  YindaoDataManager::ResetInstance();  // the next launch reads the file
  // A second manager plays the next launch. It has to close the open step, not show it again.
  auto& guide = w.scene().create("NextLaunch").add_component<YindaoManager>();
  guide.yindao2 = w.find("Yindao2");
  w.to_title();
  EXPECT_FALSE(OnDisk().isOpenHuoliYindao2);
  EXPECT_FALSE(w.find("Yindao1")->active_self());
  EXPECT_FALSE(w.find("Yindao2")->active_self());
  ASSERT_TRUE(w.tap("UpShesu"));
  EXPECT_FALSE(OnDisk().isOpenHuoliYindao2);  // step 2 was started once already
}

TEST(Intro, ThreeLinesOneTapEachThenTheNextTapCloses) {
  PanelWorld w;
  w.record().isKaichangbai = true;
  w.to_title();
  auto& intro = *KaichangbaiManager::instance;
  ASSERT_TRUE(intro.IsOpen());
  for (int line = 0; line < 3; ++line) {
    ASSERT_TRUE(w.tap("Next"));
    EXPECT_EQ(intro.wenben->text, ReadTextConfig::_instance->GetText("UI", intro.duihuaList[line]));
    // The flag clears when the third line appears, not when the dialogue closes, so quitting on
    // the last line does not bring the intro back.
    EXPECT_EQ(w.record().isKaichangbai, line < 2) << line;
  }
  PlayerDataManager::ResetInstance();
  EXPECT_FALSE(w.record().isKaichangbai);  // saved
  ASSERT_TRUE(w.tap("Next"));
  EXPECT_FALSE(intro.IsOpen());
  // The dialogue no longer takes the taps meant for the title.
  EXPECT_TRUE(w.tap("StartButton"));
}

}  // namespace
