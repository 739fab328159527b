// The permanent ship upgrades bought on the title: the price rule, what each purchase changes,
// the refusal without enough coins, the hints, and that a purchase is on disk at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "enemy/virus_tool.h"
#include "engine/ui_elements.h"
#include "player/virus_player_data_adapter.h"
#include "save/player_msg_data.h"
#include "tests/support/sound_log.h"
#include "tests/ui/panel_world.h"
#include "ui/error_manager.h"

namespace {

TEST(UpgradePrice, GrowsQuadraticallyWithoutCeiling) {
  const std::pair<int, int> cases[] = {{1, 1000}, {2, 1050}, {3, 1150}, {4, 1300}, {5, 1500}, {10, 3250}};
  for (auto [lv, price] : cases) EXPECT_EQ(UpgradePrice(lv), price) << "level " << lv;
  EXPECT_EQ(UpgradePrice(1000), (1000 * 1000 - 1000) * 25 + 1000);
  EXPECT_EQ(UpgradePrice(100000), INT_MAX);  // saturates rather than wrapping negative
}

class Upgrades : public ::testing::Test {
 protected:
  Upgrades() {
    w.to_title();
    w.record().jinbi = 5000;
    VirusGameDataAdapter::setCoin(5000);
  }
  std::string Text(const std::string& cell, const std::string& part) {
    engine::GameObject* o = w.find(part, w.find(cell));
    return o ? o->get_component<engine::UiText>()->text : "<none>";
  }
  bool HeardUpgrade() const {
    const auto names = sounds.Names();
    return std::find(names.begin(), names.end(), "UpgradeGun") != names.end();
  }
  PanelWorld w;
  SoundLog sounds{w.world};
};

TEST_F(Upgrades, EachButtonBuysItsRowAndSavesAtOnce) {
  // What one purchase changes besides the coins and the daily count; anything else is a fault.
  struct Case {
    const char* button;
    std::function<void(PlayerSave&)> row;
    int PlayerDataBean::*value;  // what the cell shows beside its level
  };
  const Case cases[] = {
      {"UpHuoli",
       [](PlayerSave& r) {
         r.dataBean.huoliLv += 1;
         r.dataBean.huoli += 10;
         r.playerAtk += 1;
       },
       &PlayerDataBean::huoli},
      {"UpShesu",
       [](PlayerSave& r) {
         r.dataBean.shesuLv += 1;
         r.dataBean.shesu += 10;
         r.shesu += 0.5;
       },
       &PlayerDataBean::shesu},
      {"UpShouyi",
       [](PlayerSave& r) {
         r.dataBean.shouyiLv += 1;
         r.dataBean.shouyi += 10;
       },
       &PlayerDataBean::shouyi},
      {"UpJiazhi",
       [](PlayerSave& r) {
         r.dataBean.jiazhiLv += 1;
         r.dataBean.jiazhi += 20;
       },
       &PlayerDataBean::jiazhi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    PlayerSave expected = w.record();
    c.row(expected);
    expected.jinbi -= 1000;
    expected.upCisu += 1;
    const auto plays = sounds.Plays();

    ASSERT_TRUE(w.tap(c.button));
    EXPECT_EQ(w.record(), expected);
    EXPECT_EQ(VirusGameDataAdapter::GetTotalCoin(), expected.jinbi);
    EXPECT_TRUE(HeardUpgrade());
    EXPECT_EQ(sounds.Plays(), plays + 1) << "one upgrade sound a purchase";
    EXPECT_EQ(Text(c.button, "Lv"), "Lv.2");
    EXPECT_EQ(Text(c.button, "Zhi"), std::to_string(expected.dataBean.*c.value));
    EXPECT_EQ(Text(c.button, "N"), splitfire::VirusTool::GetStrByIntger(1050));

    PlayerDataManager::ResetInstance();  // the next access reads the file
    EXPECT_EQ(w.record(), expected);
  }
  // Fire power: the shot power gets one more and is then set to the saved attack.
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootPower(), 2);
}

TEST_F(Upgrades, PricesFollowTheLevelAndBulletSpeedClimbs) {
  w.record().jinbi = 1000 + 1050 + 1150;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.tap("UpShesu"));
  EXPECT_EQ(w.record().jinbi, 0);  // the exact price leaves nothing
  EXPECT_EQ(w.record().dataBean.shesuLv, 4);
  EXPECT_DOUBLE_EQ(w.record().shesu, 21.5);
  EXPECT_EQ(Text("UpShesu", "N"), splitfire::VirusTool::GetStrByIntger(1300));
  EXPECT_EQ(ErrorManager::instance->TipsShown(), 0);
}

TEST_F(Upgrades, TooFewCoinsChangesNothingButTheCountAndOpensTheCoinExchange) {
  w.record().dataBean.huoliLv = 3;
  w.record().jinbi = UpgradePrice(3) - 1;
  VirusGameDataAdapter::setCoin(w.record().jinbi);
  const PlayerSave before = w.record();
  const int shoot_power = VirusPlayerDataAdapter::GetShootPower();
  ASSERT_TRUE(w.tap("UpHuoli"));
  PlayerSave expected = before;
  expected.upCisu += 1;  // the daily upgrade count goes up, bought or not
  EXPECT_EQ(w.record(), expected);
  EXPECT_EQ(VirusGameDataAdapter::GetTotalCoin(), before.jinbi);
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootPower(), shoot_power);
  EXPECT_FALSE(HeardUpgrade());
  EXPECT_EQ(sounds.Plays(), 0u);

  EXPECT_TRUE(w.visible("JinbiDuihuan"));  // the refusal offers diamonds for the missing coins

  PlayerDataManager::ResetInstance();
  EXPECT_EQ(w.record(), expected);  // the count was saved
}

TEST_F(Upgrades, FlatPriceChargesTheFirstPriceAtAnyLevel) {
  w.record().dataBean.jiazhiLv = 9;
  ASSERT_TRUE(PlayerMsgData::instance->upJiazhi());
  EXPECT_EQ(w.record().jinbi, 4000);
  EXPECT_EQ(w.record().dataBean.jiazhiLv, 10);
  w.record().jinbi = 999;
  EXPECT_FALSE(PlayerMsgData::instance->upHuoli());
  EXPECT_EQ(w.record().dataBean.huoliLv, 1);
}

TEST_F(Upgrades, HintsShowWhatTheSavedCoinsWouldPayFor) {
  w.record().dataBean.huoliLv = 2;  // costs 1050
  w.record().jinbi = 1000;
  w.step();
  EXPECT_FALSE(w.find("Tishi", w.find("UpHuoli"))->active_self());
  for (const char* cell : {"UpShesu", "UpShouyi", "UpJiazhi"})
    EXPECT_TRUE(w.find("Tishi", w.find(cell))->active_self()) << cell;
  EXPECT_TRUE(w.visible("I18n_Upgrade"));
  w.record().jinbi = 999;
  w.step();
  for (const char* cell : {"UpHuoli", "UpShesu", "UpShouyi", "UpJiazhi"})
    EXPECT_FALSE(w.find("Tishi", w.find(cell))->active_self()) << cell;
  EXPECT_FALSE(w.visible("I18n_Upgrade"));
}

}  // namespace
