// The coin and stamina exchanges: rates, the plus/minus limits, confirming with nothing chosen
// or nothing owned, the ad, and the windows the menu opens on a refusal.
#include <gtest/gtest.h>

#include "enemy/virus_tool.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "meta/duihuan_manager.h"
#include "save/player_msg_data.h"
#include "tests/ui/panel_world.h"
#include "ui/menu_layer.h"
#include "ui/ui_coin_panel.h"

namespace {

// Each test gets its own PanelWorld, already at the title, so the diamond choice and counters set
// by one test do not reach the next.
class Exchange : public ::testing::Test {
 protected:
  void SetUp() override { w.to_title(); }
  // Drops the loaded player data, so the record returned comes from the save file and a change
  // that was made but not saved shows up as missing. The result is a copy. References taken from
  // w.record() before this call must not be used after it.
  PlayerSave Saved() {
    PlayerDataManager::ResetInstance();
    return w.record();
  }
  PanelWorld w;
};

// Coins are diamonds times level times 1000: 2 diamonds at level 3 give 6000. The third case
// reaches 10^12, far beyond a 32-bit int, so the product has to be formed in 64 bits.
TEST(ExchangeRates, CoinsGrowWithTheLevelStaminaIsTenADiamond) {
  EXPECT_EQ(JinbiForZuanshi(2, 3), 6000);
  EXPECT_EQ(JinbiForZuanshi(0, 9), 0);
  EXPECT_EQ(JinbiForZuanshi(1'000'000, 1'000), 1'000'000'000'000LL);  // no wrap
  EXPECT_EQ(TiliForZuanshi(5), 50);
}

TEST_F(Exchange, AStartWithTooLittleStaminaIsPaidWithDiamondsThroughTheWindow) {
  w.record().tilizhi = 2;
  w.record().zhuanshi = 5;
  ASSERT_TRUE(w.tap("StartButton"));
  engine::GameObject* window = w.find("TiliDuihuan");
  ASSERT_TRUE(w.visible("TiliDuihuan"));
  EXPECT_EQ(w.find("Yongyou", window)->get_component<engine::UiText>()->text, "5");
  // Seven taps against 5 diamonds: the last two must change nothing. Five diamonds then buy 50
  // stamina, which on top of the 2 left gives the 52 read back below.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(w.tap("Jia", window));  // plus stops at the 5 owned
  EXPECT_EQ(TiliDuihuanManager::instance->currZuanshi, 5);
  EXPECT_EQ(w.find("Amount", window)->get_component<engine::UiText>()->text, "50");
  ASSERT_TRUE(w.tap("Duihuan", window));
  EXPECT_FALSE(w.visible("TiliDuihuan"));
  const PlayerSave saved = Saved();
  EXPECT_EQ(saved.tilizhi, 52);
  EXPECT_EQ(saved.zhuanshi, 0);
  ASSERT_TRUE(w.tap("StartButton"));  // now the run starts
  EXPECT_EQ(w.mrg->State(), VirusGameState::GamePlay);
}

TEST_F(Exchange, MinusStopsAtZeroAndTheChoiceIsKeptBetweenOpenings) {
  auto& tl = *TiliDuihuanManager::instance;
  w.record().zhuanshi = 3;
  tl.jian();
  EXPECT_EQ(tl.currZuanshi, 0);
  tl.jia();
  tl.jia();
  tl.jian();
  EXPECT_EQ(tl.currZuanshi, 1);
  // The taps above went 0, 0, 1, 2, 1. Opening must leave that 1 alone and only write it to the
  // label.
  PlanManager::instance->openTiliDuihuan();
  EXPECT_EQ(tl.currZuanshi, 1);
  EXPECT_EQ(tl.zhuanshi->text, "1");
}

TEST_F(Exchange, ConfirmingNothingOrWithoutDiamondsOnlyCloses) {
  struct Case {
    int owned, chosen;
  };
  for (Case c : {Case{4, 0}, Case{0, 0}}) {
    auto& jb = *JinbiDuihuanManager::instance;
    w.record().zhuanshi = c.owned;
    w.record().jinbi = 70;
    // The choice survives between openings, so it is set by hand for each case.
    jb.currZuanshi = c.chosen;
    PlanManager::instance->openJinbiDuihuan();
    // Copied after the window opened, so the comparison covers only what jiesuan() does. Comparing
    // the whole record catches a change in a field nobody thought to name here.
    const PlayerSave before = w.record();
    jb.jiesuan();
    EXPECT_FALSE(w.visible("JinbiDuihuan"));
    EXPECT_EQ(w.record(), before);
    EXPECT_EQ(jb.exchanges, 0);
  }
}

TEST_F(Exchange, TooFewCoinsForAnUpgradeOpensTheCoinWindowWhichPaysByLevel) {
  VirusGameDataAdapter::setLevel(3);
  w.record().jinbi = 10;
  w.record().zhuanshi = 2;
  ASSERT_TRUE(w.tap("UpHuoli"));
  engine::GameObject* window = w.find("JinbiDuihuan");
  ASSERT_TRUE(w.visible("JinbiDuihuan"));
  ASSERT_TRUE(w.tap("Jia", window));
  ASSERT_TRUE(w.tap("Jia", window));
  // Two diamonds at level 3 make 6000 coins, and the 10 already owned bring the balance to 6010.
  // Both labels are compared through GetStrByIntger because the windows show shortened numbers,
  // not plain digits.
  EXPECT_EQ(w.find("Amount", window)->get_component<engine::UiText>()->text,
            splitfire::VirusTool::GetStrByIntger(6000));
  ASSERT_TRUE(w.tap("Duihuan", window));
  EXPECT_FALSE(w.visible("JinbiDuihuan"));
  EXPECT_EQ(UICoinPanel::instance->_coinText->text, splitfire::VirusTool::GetStrByIntger(6010));
  const PlayerSave saved = Saved();
  EXPECT_EQ(saved.jinbi, 6010);
  EXPECT_EQ(saved.zhuanshi, 0);
}

TEST_F(Exchange, TheStaminaAdGrantsTenAfterTheSponsorCard) {
  w.record().tilizhi = 0;
  PlanManager::instance->openTiliDuihuan();
  w.step_seconds(0.6);
  ASSERT_TRUE(w.tap("Guanggao", w.find("TiliDuihuan")));
  EXPECT_EQ(w.record().tilizhi, 0);  // not before the ad was watched
  ASSERT_TRUE(w.step_until([&] { return w.record().tilizhi == 10; }, 6));
  EXPECT_FALSE(w.visible("TiliDuihuan"));
  EXPECT_EQ(Saved().tilizhi, 10);
}

}  // namespace
