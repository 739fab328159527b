// The perk choice and the level reward popup: three different perks, the slot taken without
// a touch, effects on picking, the settlement of gold perks and the payout, the clean-up of
// a level quit half-way.
#include <gtest/gtest.h>

#include <set>

#include "enemy/virus_tool.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui_elements.h"
#include "flow/flow_standins.h"
#include "meta/citiao_table.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "meta/sw_buff_manager.h"
#include "presentation/bg_move.h"
#include "tests/ui/panel_world.h"
#include "ui/progress_widgets.h"
#include "ui/ui_main_panel.h"

namespace {

CitiaoBean Perk(const std::string& id) {
  for (auto& p : CitiaoTable())
    if (p.CitiaoId == id) return p;
  ADD_FAILURE() << "no perk " << id;
  return {};
}

class Perks : public ::testing::Test {
 protected:
  SwBuffManager& choice() { return *SwBuffManager::instance; }
  JiangliTanchuangPlan& reward() { return *JiangliTanchuangPlan::instance; }
  // Opens the choice with `id` in slot 0 and takes it.
  void take(const std::string& id) {
    choice().OpenLayer();
    choice().citiaoList[0] = Perk(id);
    choice().select1();
    choice().ok();
    w.step_seconds(0.5);
  }
  PanelWorld w;
};

TEST(CitiaoTable, ThirteenRowsCodedByTheirIndex) {
  auto table = CitiaoTable();
  ASSERT_EQ(table.size(), 13u);
  EXPECT_EQ(table[9].CitiaoId, "PWUP009");
  EXPECT_EQ(table[10].CitiaoId, "PWUP0010");
  EXPECT_EQ(table[5].leixing, CitiaoLeixing::jinse);
  EXPECT_EQ(table[12].leixing, CitiaoLeixing::hongse);
  EXPECT_EQ(table[11].miaoshu->front(), ' ');
}

TEST_F(Perks, TheThreeOffersAreAlwaysDifferentAndShownOnTheirCards) {
  for (int round = 0; round < 40; ++round) {
    choice().OpenLayer();
    std::set<std::string> ids;
    for (auto& p : choice().citiaoList) ids.insert(p.CitiaoId.value_or(""));
    ASSERT_EQ(ids.size(), 3u) << round;
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(choice().biaoti[slot]->text, SwBuffManager::Title(choice().citiaoList[slot]));
      int colour = SwBuffManager::ColourIndex(choice().citiaoList[slot].leixing);
      EXPECT_EQ(choice().imgList[slot]->picture.name, choice().iconPictures[colour]);
    }
    choice().CloseLayer();
    w.step_seconds(0.4);
  }
}

TEST_F(Perks, OkWithoutATouchTakesSlotZeroFirstAndThenTheLastSelected) {
  w.step();  // the popup's start-up empties the list once
  choice().OpenLayer();
  CitiaoBean first = choice().citiaoList[0];
  choice().ok();
  w.step_seconds(0.5);
  choice().OpenLayer();
  choice().select3();
  EXPECT_EQ(choice().xuanzetuList[2]->picture.name,
            choice().xuanzhong[SwBuffManager::ColourIndex(choice().citiaoList[2].leixing)]);
  CitiaoBean third = choice().citiaoList[2];
  choice().ok();
  w.step_seconds(0.5);
  choice().OpenLayer();
  CitiaoBean again = choice().citiaoList[2];
  choice().ok();
  ASSERT_EQ(reward().citiaoB.size(), 3u);
  EXPECT_EQ(reward().citiaoB[0], first);
  EXPECT_EQ(reward().citiaoB[1], third);
  EXPECT_EQ(reward().citiaoB[2], again);
}

TEST_F(Perks, PickingStartsTheNextWaveAndAppliesTheEffect) {
  UIMainPanel::instance->nenglzhi = 0.9f;
  take("PWUP002");
  EXPECT_NEAR(UIMainPanel::instance->nenglzhi, 1.2f, 1e-5);
  EXPECT_EQ(BociShow::instance->boci, 2);
  EXPECT_TRUE(flow_standin::WasCalled("VirusMrg.playG"));

  const double shesu = w.record().shesu;
  take("PWUP006");
  take("PWUP006");
  EXPECT_NEAR(w.record().shesu, shesu + 0.6, 1e-9);
  take("PWUP009");
  PlayerDataManager::ResetInstance();  // flags are saved as they are set
  EXPECT_TRUE(w.record().isOpenGit);
  EXPECT_TRUE(w.record().isOpenRonglu);
}

TEST_F(Perks, AGoldIncomePerkPaysThirtyPercentOnTopOfThePlainOrTripledClaim) {
  struct Case {
    bool tripled;
    int paid;
  };
  for (Case c : {Case{false, 1300}, Case{true, 3900}}) {
    SCOPED_TRACE(c.tripled);
    w.record().jinbi = 0;
    VirusGameDataAdapter::ResetLevelCoin();
    VirusGameDataAdapter::AddLevelCoin(1000);
    reward().citiaoB = {Perk("PWUP005")};
    reward().OpenLayer();
    EXPECT_EQ(reward().jinbiWenben->text, "1000");
    EXPECT_EQ(reward().jinbiBeishuWenben->text, splitfire::VirusTool::GetStrByIntger(3000));
    EXPECT_TRUE(reward().buffShow[0]->game_object().active_self());
    EXPECT_FALSE(reward().buffShow[1]->game_object().active_self());
    w.step_seconds(0.5);
    if (c.tripled)
      reward().getJiangliX3();
    else
      reward().getJiangli();
    reward().getJiangli();  // a second press while it closes pays nothing more
    EXPECT_EQ(w.record().jinbi, c.paid);
    w.step_seconds(0.5);
    EXPECT_FALSE(reward().IsOpen());
  }
}

TEST_F(Perks, TheBackgroundChangesAWhileAfterTheClaim) {
  auto& o = w.scene().create("Bg");
  auto& copy = o.add_component<engine::Sprite>(engine::Picture("old"), engine::Vec2{1, 1});
  auto& bg = o.add_component<BgMove>();
  bg.beij1 = bg.beij2 = &copy;
  w.step();  // it starts on the first of its list: give it only the new one after that
  bg.beijingList = {engine::Picture("new")};
  reward().OpenLayer();
  w.step_seconds(0.5);
  reward().getJiangli();
  w.step_seconds(1.7);
  EXPECT_EQ(copy.picture.name, "old");
  w.step_seconds(0.2);
  EXPECT_EQ(copy.picture.name, "new");
}

TEST_F(Perks, ALevelWithoutCoinsShowsZerosAndPaysNothing) {
  VirusGameDataAdapter::ResetLevelCoin();
  reward().citiaoB.clear();
  reward().OpenLayer();
  EXPECT_EQ(reward().jinbiWenben->text, "0");
  EXPECT_EQ(reward().jinbiBeishuWenben->text, "0");
  EXPECT_FALSE(reward().buffShow[0]->game_object().active_self());
  reward().getJiangliX3();
  EXPECT_EQ(w.record().jinbi, 0);
}

// A level quit half-way leaves its flags in the file; the popup's start-up at the next
// launch takes them back.
TEST_F(Perks, TheStartUpTakesBackWhatAQuitLevelLeft) {
  w.step();
  PlayerSave& r = w.record();
  r.isOpenGit = true;
  r.shesu += 0.3;
  const double shesu = r.shesu;
  r.isOpenRonglu = r.isOpenJrMohe = r.isOpenFn = r.isOpenJiaota = true;
  r.isKing = true;
  r.isShiyongZhong = true;
  PlayerDataManager::Instance().SaveData();
  flow_standin::SetShootNum(10);

  auto& launch = w.scene().create("NextLaunch").add_component<JiangliTanchuangPlan>();
  launch.citiaoB = {Perk("PWUP005")};
  w.step();
  PlayerDataManager::ResetInstance();  // what is on disk
  EXPECT_FALSE(w.record().isKing);
  EXPECT_FALSE(w.record().isOpenGit);
  EXPECT_NEAR(w.record().shesu, shesu - 0.3, 1e-9);
  EXPECT_FALSE(w.record().isOpenRonglu || w.record().isOpenJrMohe || w.record().isOpenFn ||
               w.record().isOpenJiaota);
  EXPECT_FALSE(w.record().isShiyongZhong);
  EXPECT_EQ(flow_standin::ShootNum(), 2);
  EXPECT_TRUE(launch.citiaoB.empty());
}

}  // namespace
