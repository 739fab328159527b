// The perk choice and the level reward popup: three different perks, the slot taken without
// a touch, effects on picking, the settlement of gold perks and the payout, the clean-up of
// a level quit half-way.
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "enemy/virus_tool.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui_elements.h"
#include "meta/citiao_table.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "meta/sw_buff_manager.h"
#include "player/virus_player_data_adapter.h"
#include "presentation/bg_move.h"
#include "tests/ui/panel_world.h"
#include "ui/progress_widgets.h"
#include "ui/ui_main_panel.h"
#include "waves/virus_mrg.h"

namespace {

// Returns a copy of the table's row. An unknown id marks the test as failed but does not stop it:
// the caller goes on with an empty perk, so look at this message before any later failure.
CitiaoBean Perk(const std::string& id) {
  for (auto& p : CitiaoTable())
    if (p.CitiaoId == id) return p;
  ADD_FAILURE() << "no perk " << id;
  return {};
}

// The perk choice hands each perk taken to the reward popup's citiaoB, and the reward popup
// settles that list when the level is claimed. The tests drive both through their singletons,
// inside one world per test.
class Perks : public ::testing::Test {
 protected:
  SwBuffManager& choice() { return *SwBuffManager::instance; }
  JiangliTanchuangPlan& reward() { return *JiangliTanchuangPlan::instance; }
  // Opens the choice with `id` in slot 0 and takes it.
  void take(const std::string& id) {
    choice().OpenLayer();
    // Opening draws new offers, so the wanted perk has to be put in after OpenLayer(). The cards
    // still show the drawn offer; only the list entry is replaced.
    choice().citiaoList[0] = Perk(id);
    choice().select1();
    choice().ok();
    // Gives the popup time to close before a test opens it again.
    w.step_seconds(0.5);
  }
  PanelWorld w;
};

// The whole table as the design gives it: a wrong title, colour or text on any card shows here.
TEST(CitiaoTable, ThirteenRowsCodedByTheirIndex) {
  constexpr auto R = CitiaoLeixing::hongse, G = CitiaoLeixing::jinse, B = CitiaoLeixing::lanse;
  const struct {
    const char* id;
    const char* title;
    CitiaoLeixing colour;
    const char* text;
  } golden[] = {
      {"PWUP000", "盲盒金币", G, "获得一定数量的钱"},
      {"PWUP001", "能量宝石", B, "累积能量的小幅增加"},
      {"PWUP002", "蓄能大炮", R, "每3秒获得一次BUFF:攻击强度提高100%，持续15秒"},
      {"PWUP003", "掠夺者", G, "增加击杀敌人后获得掉落物的几率"},
      {"PWUP004", "磁铁", G, "一定范围内敌人掉落的物品会自动向你移动"},
      {"PWUP005", "财富锭", G, "增加收入"},
      {"PWUP006", "急速模块", B, "增加射速"},
      {"PWUP007", "蜂鸟引擎", B, "不移动时获得BUFF:能量计增加"},
      {"PWUP008", "金融魔盒", G, "每秒钟获得一定数量的钱"},
      {"PWUP009", "燃烧熔炉", G, "获得金币的时候积累能量"},
      {"PWUP0010", "火力模块", R, "增加能量积累过程中的伤害"},
      {"PWUP0011", "联结电缆", R,
       " 随着升级的buff，你的伤害额外增加50%。狂暴buff和满能量后掉落buff不包括在内。"},
      {"PWUP0012", "脚踏实地", R, "基本攻击在能量条未满时变为160%，在能量条满时恢复到100%。"},
  };
  const auto table = CitiaoTable();
  // The sizes must match before the loop, which indexes golden by the table's position. Order
  // matters too: the number after PWUP00 is the row's index without padding, so row 10 is
  // PWUP0010.
  ASSERT_EQ(table.size(), std::size(golden));
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(golden[i].id);
    EXPECT_EQ(table[i].CitiaoId, golden[i].id);
    EXPECT_EQ(table[i].biaoti, golden[i].title);
    EXPECT_EQ(table[i].leixing, golden[i].colour);
    EXPECT_EQ(table[i].miaoshu, golden[i].text);
  }
}

TEST_F(Perks, TheThreeOffersAreAlwaysDifferentAndShownOnTheirCards) {
  // The offers are random, so one opening proves little; forty make a repeated perk likely to
  // show.
  for (int round = 0; round < 40; ++round) {
    choice().OpenLayer();
    // A set drops repeats, so three entries mean three different perks. Offers without an id all
    // count as the empty string and would collapse as well.
    std::set<std::string> ids;
    for (auto& p : choice().citiaoList) ids.insert(p.CitiaoId.value_or(""));
    ASSERT_EQ(ids.size(), 3u) << round;
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(choice().biaoti[slot]->text, SwBuffManager::Title(choice().citiaoList[slot]));
      int colour = SwBuffManager::ColourIndex(choice().citiaoList[slot].leixing);
      EXPECT_EQ(choice().imgList[slot]->picture.name, choice().iconPictures[colour]);
      EXPECT_EQ(choice().imgList2[slot]->picture.name, choice().iconPictures2[colour]);
    }
    choice().CloseLayer();
    w.step_seconds(0.4);
  }
}

TEST_F(Perks, OkWithoutATouchTakesSlotZeroFirstAndThenTheLastSelected) {
  w.step();  // the popup's start-up empties the list once
  choice().OpenLayer();
  // A copy, because the next opening fills citiaoList again.
  CitiaoBean first = choice().citiaoList[0];
  choice().ok();
  w.step_seconds(0.5);
  choice().OpenLayer();
  choice().select3();
  const int colour = SwBuffManager::ColourIndex(choice().citiaoList[2].leixing);
  EXPECT_EQ(choice().xuanzetuList[2]->picture.name, choice().xuanzhong[colour]);
  EXPECT_EQ(choice().hljDaList[2]->picture.name, choice().daPictures[colour]);
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(choice().hljDaList[slot]->game_object().active_self(), slot == 2) << slot;
  CitiaoBean third = choice().citiaoList[2];
  choice().ok();
  w.step_seconds(0.5);
  // No slot is touched this time. The selection made by select3() outlives the closing, so ok()
  // takes slot 2 of the new offers, not slot 0.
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
  // The perk adds 0.3 to the energy, and the result may pass 1: 0.9 becomes 1.2.
  EXPECT_NEAR(UIMainPanel::instance->nenglzhi, 1.2f, 1e-5);
  // After one pick the wave display reads 2 while the wave manager's own counter reads 1; the two
  // are one apart.
  EXPECT_EQ(BociShow::instance->boci, 2);
  EXPECT_EQ(splitfire::VirusMrg::Instance().boci, 1) << "picking started the next wave";

  const double shesu = w.record().shesu;
  take("PWUP006");
  take("PWUP006");
  // Each pick adds 0.3 to shesu, so taking the same perk twice stacks to 0.6.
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
  // 1000 coins times 1.3 pay 1300; tripled first, 3000 times 1.3 pay 3900.
  for (Case c : {Case{false, 1300}, Case{true, 3900}}) {
    SCOPED_TRACE(c.tripled);
    w.record().jinbi = 0;
    // The level's coins add up, so without this reset the second case would start from the first
    // one's 1000.
    VirusGameDataAdapter::ResetLevelCoin();
    VirusGameDataAdapter::AddLevelCoin(1000);
    reward().citiaoB = {Perk("PWUP005")};
    reward().OpenLayer();
    // The labels show 1000 and 3000 without the thirty percent. The bonus is only hinted at by the
    // first buff icon and appears in the payout.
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
  // Both background slots point to the same sprite, so a swap in either one is seen through copy.
  bg.beij1 = bg.beij2 = &copy;
  w.step();  // it starts on the first of its list: give it only the new one after that
  bg.beijingList = {engine::Picture("new")};
  reward().OpenLayer();
  w.step_seconds(0.5);
  reward().getJiangli();
  // The two waits bracket the delay: still the old picture 1.7 seconds after the claim, the new
  // one by 1.9.
  w.step_seconds(1.7);
  EXPECT_EQ(copy.picture.name, "old");
  w.step_seconds(0.2);
  EXPECT_EQ(copy.picture.name, "new");
}

TEST_F(Perks, ALevelWithoutCoinsShowsZerosAndPaysNothing) {
  VirusGameDataAdapter::ResetLevelCoin();
  // With no perks and no coins even the tripled claim is zero. The final check also relies on the
  // fresh record owning no coins.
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
  // Lets the world's own reward popup run its start-up now. Otherwise it could clear the flags set
  // below, and the test would not show what the second popup does.
  w.step();
  PlayerSave& r = w.record();
  r.isOpenGit = true;
  r.shesu += 0.3;
  // Taken after the 0.3 was added, so the expected value below is this minus 0.3, the rate before
  // the perk.
  const double shesu = r.shesu;
  r.isOpenRonglu = r.isOpenJrMohe = r.isOpenFn = r.isOpenJiaota = true;
  r.isKing = true;
  r.isShiyongZhong = true;
  r.isOpenHuobao = true;  // its doubled shot power is not carried into the next launch
  r.playerAtk = 7;
  PlayerDataManager::Instance().SaveData();
  VirusPlayerDataAdapter::setShootNum(10);
  // Twice the playerAtk of 7, as the doubling perk leaves it. The start-up must bring the power
  // back to 7.
  VirusPlayerDataAdapter::setShootPower(14);

  // A second popup component stands in for the next launch: its start-up runs in the following
  // step, against the flags just saved. Its citiaoB is filled first to prove that the start-up
  // empties it.
  auto& launch = w.scene().create("NextLaunch").add_component<JiangliTanchuangPlan>();
  launch.citiaoB = {Perk("PWUP005")};
  w.step();
  PlayerDataManager::ResetInstance();  // what is on disk
  EXPECT_FALSE(w.record().isKing);
  EXPECT_FALSE(w.record().isOpenGit);
  EXPECT_NEAR(w.record().shesu, shesu - 0.3, 1e-9);
  EXPECT_FALSE(w.record().isOpenRonglu || w.record().isOpenJrMohe || w.record().isOpenFn ||
               w.record().isOpenJiaota || w.record().isOpenHuobao);
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootPower(), 7);
  EXPECT_FALSE(w.record().isShiyongZhong);
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 2);
  EXPECT_TRUE(launch.citiaoB.empty());
}

}  // namespace
