// The HUD and its widgets: the energy bar's full-power period and decay, the level strip's
// boss markers, coins flying into the counters, the experience bar, combo, boss bar and the
// level map's first build and advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemy/virus_tool.h"
#include "engine/render.h"
#include "engine/ui_elements.h"
#include "meta/sw_buff2_jiemian.h"
#include "player/virus_player_data_adapter.h"
#include "presentation/tingdun.h"
#include "save/player_data_manager.h"
#include "tests/support/sound_log.h"
#include "tests/ui/panel_world.h"
#include "ui/guanqia_show_manager.h"
#include "ui/progress_widgets.h"
#include "ui/ui_coin_panel.h"
#include "ui/ui_kit.h"
#include "ui/ui_main_panel.h"

namespace {

class Hud : public ::testing::Test {
 protected:
  UIMainPanel& hud() { return *UIMainPanel::instance; }
  PanelWorld w;
};

TEST_F(Hud, AnOrbOverFullStartsOneFullPowerPeriodThatEndsInASlowDecay) {
  w.scene().create("Tingdun").add_component<Tingdun>();
  const auto& time = w.context().time();
  hud().nenglzhi = 0.9f;
  hud().SetLeftVirus_2();
  EXPECT_NEAR(hud().nenglzhi, 1.1f, 1e-5);
  EXPECT_EQ(hud().progressText->text, "110%");
  EXPECT_TRUE(hud().isJc);
  EXPECT_TRUE(hud().quankai->active_self());
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 4);  // the boost
  EXPECT_FLOAT_EQ(time.time_scale(), Tingdun::kSlowScale) << "the boost's hit-stop";
  w.step_seconds(1);
  ASSERT_FLOAT_EQ(time.time_scale(), 1);
  hud().SetLeftVirus_2();  // a second orb in the period: no second boost
  EXPECT_FLOAT_EQ(time.time_scale(), 1);
  EXPECT_NEAR(hud().nenglzhi, 1.0f, 1e-5);

  w.step_seconds(6.1);
  EXPECT_FALSE(hud().isJc);
  EXPECT_TRUE(hud().isJianshao);
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 3);  // a full bar still fires three
  w.step_seconds(3.05);
  EXPECT_NEAR(hud().nenglzhi, 0.95f, 1e-5);
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 3);
  hud().nenglzhi = 0.02f;
  w.step_seconds(3.05);
  EXPECT_EQ(hud().nenglzhi, 0);  // never below empty
  EXPECT_EQ(hud().progressText->text, "0%");
}

// The two charging perks set the shot power every frame from the saved attack: double (or
// 160 %, rounded down on the bonus) while the bar is not full, the plain attack once it is.
TEST_F(Hud, ChargingPerksSetTheShotPowerFromTheSavedAttackEveryFrame) {
  const struct {
    bool huobao, jiaota;
    int atk;
    float bar;
    int power;
  } cases[] = {
      {false, false, 10, 0.5f, 33},  // no perk: the power is left alone
      {true, false, 10, 0.5f, 20},  {true, false, 10, 1.0f, 10},
      {false, true, 10, 0.5f, 16},  {false, true, 7, 0.99f, 11},
      {false, true, 7, 1.2f, 7},    {true, true, 10, 0.5f, 16},  // both: the later rule has the last word
  };
  PlayerSave& record = PlayerDataManager::Instance().Data;
  w.step();  // past the flow's start, which adds the saved fire power once
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.huobao << c.jiaota << " atk " << c.atk << " bar " << c.bar);
    record.isOpenHuobao = c.huobao;
    record.isOpenJiaota = c.jiaota;
    record.playerAtk = c.atk;
    VirusPlayerDataAdapter::setShootPower(33);
    hud().nenglzhi = c.bar;
    w.step();
    EXPECT_EQ(VirusPlayerDataAdapter::GetShootPower(), c.power);
  }
}

TEST_F(Hud, TheLevelStripMarksTheBossLevel) {
  struct Case {
    int level;
    bool left_tile, kulouL, kulouC, kulouR;
  };
  for (Case c : {Case{1, false, false, false, false}, Case{4, true, false, false, true},
                 Case{5, true, false, true, false}, Case{6, true, true, false, false},
                 Case{10, true, false, true, false}}) {
    SCOPED_TRACE(c.level);
    w.record().currGuanqia = c.level;
    hud().Active();
    EXPECT_EQ(hud().guanqiaL->active_self(), c.left_tile);
    EXPECT_EQ(hud().jiantouL->active_self(), c.left_tile);
    EXPECT_EQ(hud().kulouL->active_in_hierarchy(), c.kulouL);  // under a hidden tile at level 1
    EXPECT_EQ(hud().kulouC->active_self(), c.kulouC);
    EXPECT_EQ(hud().kulouR->active_self(), c.kulouR);
    EXPECT_EQ(hud().wenziC->text, std::to_string(c.level));
    EXPECT_EQ(hud().wenziR->text, std::to_string(c.level + 1));
  }
}

TEST_F(Hud, AKillsCoinFliesToTheCounterInItsDistanceOverAThousandPerSecond) {
  SoundLog sounds(w.world);
  w.start_run();
  const engine::Vec2 world{4.5f, -6};
  engine::Vec2 s = ui_kit::ScreenToCentred(engine::world_to_screen(w.context(), world));
  engine::Vec2 e = ui_kit::CentreOf(*hud()._coinBg);
  const double flight = (e - s).length() / 1000;
  VirusGameDataAdapter::AddLevelCoin(7);
  Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent(world));
  w.step_seconds(flight - 0.05);
  EXPECT_EQ(hud().CoinsInFlight(), 1);
  EXPECT_NE(hud().jinbi->text, "7");
  w.step_seconds(0.1);
  EXPECT_EQ(hud().CoinsInFlight(), 0);
  EXPECT_EQ(hud().jinbi->text, "7");
  const auto heard = sounds.Names();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "LevelCoin"), heard.end());
  w.step_seconds(2);
  EXPECT_EQ(hud()._coinText->text, "7");  // the counter has rolled up
}

TEST_F(Hud, TenCoinsArrivingTogetherSoundSixTimesAndTheCounterRestsOnTheSavedCoins) {
  auto& coins = *UICoinPanel::instance;
  coins.Active();
  w.step_seconds(0.6);
  VirusGameDataAdapter::AddTotalCoin(500);
  // As after a tripled claim: the save holds more than the run's total.
  w.record().jinbi = VirusGameDataAdapter::GetTotalCoin() + 1000;
  for (int i = 0; i < 10; ++i)
    Tool::EventManager::TriggerEvent(Events::UIVirusAddTotalCoinEvent({30.0f * i, -96}, i % 2 == 0));
  EXPECT_EQ(coins.CoinsInFlight(), 10);
  w.step_seconds(1.2);  // every one of them has landed (the longest path is under 1 s)
  EXPECT_EQ(coins.CoinsInFlight(), 0);
  w.step_seconds(1);
  EXPECT_EQ(coins.CoinSounds(), 6);
  w.step_seconds(3);
  EXPECT_EQ(coins.CoinSounds(), 6);
  EXPECT_EQ(coins._coinText->text, splitfire::VirusTool::GetStrByIntger(w.record().jinbi));
}

TEST_F(Hud, BurstCoinsBulgeToTheSideTheirRecordNames) {
  auto& coins = *UICoinPanel::instance;
  coins.Active();
  w.step_seconds(0.6);
  const engine::Vec2 s{200, -96};
  const engine::Vec2 e = ui_kit::CentreOf(*coins._coinBg);
  for (bool positive : {true, false, true, false}) {
    SCOPED_TRACE(positive);
    Tool::EventManager::TriggerEvent(Events::UIVirusAddTotalCoinEvent(s, positive));
    engine::GameObject* coin = nullptr;
    for (auto* c : coins.coinParent->children())
      if (c->active_self()) coin = c;
    ASSERT_TRUE(coin);
    w.step_seconds((e - s).length() / 1500 / 2);
    engine::Vec2 p = coin->get_component<engine::RectTransform>()->anchored_position;
    float cross = (e - s).x * (p - s).y - (e - s).y * (p - s).x;
    // The control point is pushed along the path's direction turned by -90 degrees.
    if (positive)
      EXPECT_LT(cross, 0);
    else
      EXPECT_GT(cross, 0);
    w.step_seconds(1);
  }
}

TEST_F(Hud, ExperienceNeedsSixPointsTimesTheLevelAndAFullBarOpensTheChooser) {
  auto& bar = *JingyanZhi::instance;
  int chooser = 0;
  bar.openChooser = [&] { ++chooser; };
  bar.initJingyanTiao();
  for (int i = 0; i < 6; ++i) bar.upJyanzhi();
  EXPECT_EQ(bar.lvJyanzhi, 6);
  EXPECT_EQ(chooser, 0);
  bar.upJyanzhi();
  EXPECT_EQ(chooser, 1);
  EXPECT_EQ(bar.lvJyanzhi, 6);
  bar.upLv();
  EXPECT_EQ(bar.lvDji, 2);
  EXPECT_EQ(bar.maxJyanzhi, 12);
  bar.upJyanzhi();
  w.step();
  EXPECT_EQ(bar.lv->text, "等级 2");
  EXPECT_NEAR(bar.jyantiao->fill_amount, 1.0f / 12, 1e-6);
}

struct PropCatcher : Tool::IEventListener<Events::VirusPropAddEvent> {
  std::vector<Events::VirusPropAddEvent> got;
  PropCatcher() { Tool::EventManager::AddListener<Events::VirusPropAddEvent>(this); }
  ~PropCatcher() override { Tool::EventManager::RemoveListener<Events::VirusPropAddEvent>(this); }
  void OnEvent(Events::VirusPropAddEvent e) override { got.push_back(e); }
};

TEST_F(Hud, AFullExperienceBarPausesForAPowerUpAndTheOneTakenRunsTwentySeconds) {
  w.start_run();
  auto& bar = *JingyanZhi::instance;
  for (int i = 0; i < 7; ++i) bar.upJyanzhi();
  auto& chooser = *SwBuff2Jiemian::instance;
  ASSERT_TRUE(chooser.IsOpen());
  EXPECT_EQ(w.context().time().time_scale(), 0);
  w.step_seconds(0.6);
  PropCatcher props;
  const int offered = chooser.radBuff2;
  ASSERT_TRUE(w.tap("Buff2"));
  ASSERT_EQ(props.got.size(), 1u);
  EXPECT_EQ(props.got[0].PropEnum, SwBuff2Jiemian::Kind(offered));
  EXPECT_EQ(props.got[0].Duration, 20);
  EXPECT_EQ(bar.lvDji, 2);
  EXPECT_EQ(w.context().time().time_scale(), 1);
  // The offer index follows the chooser's own order, not the kinds' numbering.
  EXPECT_EQ(SwBuff2Jiemian::Kind(4), VirusPropEnum::ReinforceShootPower);
  EXPECT_EQ(SwBuff2Jiemian::Kind(8), VirusPropEnum::Weaken);
}

TEST_F(Hud, KillsCloseTogetherCountOnceAndAPauseEndsTheCombo) {
  auto& combo = *ComboM::instance;
  combo.OnVirusDeath();
  w.step_seconds(0.1);
  combo.OnVirusDeath();  // inside the label's cooldown
  EXPECT_EQ(combo.lianjishu, 1);
  w.step_seconds(0.15);
  combo.OnVirusDeath();
  EXPECT_EQ(combo.lianjishu, 2);
  EXPECT_EQ(combo.shengcWz->child_count(), 2u);  // a label per counted kill
  w.step_seconds(2.1);
  EXPECT_EQ(combo.lianjishu, 0);
  EXPECT_EQ(combo.shengcWz->child_count(), 0u);  // the labels removed themselves
}

TEST_F(Hud, ABossHitPastTheBarDrivesItBelowEmptyAndThenNothingChanges) {
  auto& boss = *BossXueTiaoManager::instance;
  boss.initTiao(10);
  boss.changeTiao(4);
  EXPECT_FLOAT_EQ(boss.jinduT->fill_amount, 0.6f);
  boss.changeTiao(8);
  EXPECT_FLOAT_EQ(boss.jinduT->fill_amount, -0.2f);
  boss.changeTiao(1);
  EXPECT_FLOAT_EQ(boss.chushi, -2);
}

// The first build: no previous tile on level 1; the boss marker goes with the fifth level,
// on whichever tile shows it; the current tile is the big one.
TEST(LevelMap, FirstBuildAtLevelsOneFiveAndSix) {
  struct Case {
    int level;
    std::vector<int> levels;
    std::vector<bool> markers;
    std::size_t current;
  };
  for (const Case& c : {Case{1, {1, 2}, {false, false}, 0}, Case{5, {4, 5, 6}, {false, true, false}, 1},
                        Case{6, {5, 6, 7}, {true, false, false}, 1}}) {
    SCOPED_TRACE(c.level);
    PanelWorld w;
    w.record().currGuanqia = c.level;
    w.to_title();
    auto& map = *GuanqiaShowManager::instance;
    EXPECT_EQ(map.Levels(), c.levels);
    for (std::size_t i = 0; i < c.markers.size(); ++i) {
      EXPECT_EQ(map.showList[i].kulou->active_self(), c.markers[i]) << i;
      EXPECT_EQ(map.showList[i].root->get_component<engine::RectTransform>()->size().x,
                i == c.current ? 150 : 100)
          << i;
    }
    EXPECT_EQ(map.dian->active_self(), c.level > 1);
  }
}

TEST_F(Hud, TheLevelMapAdvancesOneTileAfterAClearedLevel) {
  w.record().currGuanqia = 4;
  w.to_title();
  auto& map = *GuanqiaShowManager::instance;
  EXPECT_EQ(map.Levels(), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(map.showList[2].kulou->active_self());
  w.record().currGuanqia = 5;
  map.nextGuanqia();
  w.step_seconds(0.5);
  EXPECT_EQ(map.Levels(), (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(map.showList[1].kulou->active_self());
  EXPECT_EQ(map.showList[1].bg->picture.name, "ui/tile_current");
  EXPECT_EQ(map.showList[1].root->get_component<engine::RectTransform>()->size().x, 150);
  EXPECT_EQ(map.dianji, 2);
}

}  // namespace
