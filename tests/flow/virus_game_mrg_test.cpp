// The flow controller walking a run: loading, title, start, settlement, game over, revive.
#include "flow/virus_game_mrg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "enemy/death_explosion.h"
#include "enemy/virus_fragment_mrg.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "player/virus_player_data_adapter.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "save/save_binding.h"
#include "save/static_tables.h"
#include "tests/support/test_world.h"
#include "ui/menu_layer.h"
#include "waves/virus_mrg.h"

namespace {

// Records coin events in order of arrival. Registration lasts exactly as long as the object,
// because the bus keeps its address: a catcher that went out of scope still registered would be
// called after its end.
struct CoinCatcher : Tool::IEventListener<Events::UIVirusAddTotalCoinEvent> {
  std::vector<Events::UIVirusAddTotalCoinEvent> coins;
  CoinCatcher() { Tool::EventManager::AddListener<Events::UIVirusAddTotalCoinEvent>(this); }
  ~CoinCatcher() override { Tool::EventManager::RemoveListener<Events::UIVirusAddTotalCoinEvent>(this); }
  void OnEvent(Events::UIVirusAddTotalCoinEvent e) override { coins.push_back(e); }
};

class FlowTest : public ::testing::Test {
 protected:
  // The save files are bound before the controller is added, and leftover run data are dropped
  // first, so that every test begins with its own state. The world is a member and therefore
  // already built when this body runs.
  FlowTest() {
    BindSaveFiles(world.context());
    VirusGameDataAdapter::Unload();
    ship = &world.scene().create("VirusPlayer");
    auto& holder = world.scene().create("VirusGameMrg");
    mrg = &holder.add_component<VirusGameMrg>();
    mrg->_virusPlayer = ship;
  }
  // This body runs before the members are destroyed, so the save binding is released while the
  // world's context still exists.
  ~FlowTest() override {
    VirusGameDataAdapter::Unload();
    UnbindSaveFiles();
  }

  // Fetched anew on each call: after PlayerDataManager::ResetInstance() it gives the reloaded
  // record, whereas a reference kept from before would belong to the discarded one.
  PlayerSave& record() { return PlayerDataManager::Instance().Data; }
  void to_upgrade() {
    // Loading takes 2.0 s and the title's fly-in the next 1.6 s; the last 0.1 s is a margin, 3.7 s
    // in all. A failed ASSERT here leaves only this helper, and the calling test runs on.
    world.step_seconds(2.0 + 0.6 + 1.0 + 0.1);
    ASSERT_EQ(mrg->State(), VirusGameState::Upgrade);
  }
  void start_run() {
    to_upgrade();
    mrg->playGamer();
    world.step();
    ASSERT_EQ(mrg->State(), VirusGameState::GamePlay);
  }
  // Delivery is immediate, so tests may check the controller's state right after this call without
  // stepping the world.
  void raise(VirusGameState s) { Tool::EventManager::TriggerEvent(Events::VirusGameStateEvent(s)); }

  TestWorld world;
  engine::GameObject* ship = nullptr;
  VirusGameMrg* mrg = nullptr;
};

TEST_F(FlowTest, LoadsThenFliesTheShipInAndWaitsOnTheTitle) {
  // The checks lie on both sides of each change: 1.9 s and 2.1 s around the end of loading at 2.0
  // s, then 3.8 s, by which time the fly-in is over.
  world.step_seconds(1.9);
  EXPECT_EQ(mrg->State(), VirusGameState::Load);
  world.step_seconds(0.2);
  EXPECT_EQ(mrg->State(), VirusGameState::ShowTitle);
  world.step_seconds(1.7);
  EXPECT_EQ(mrg->State(), VirusGameState::Upgrade);
  EXPECT_NEAR(ship->transform().position().y, -2.85f, 1e-4);
  EXPECT_NEAR(ship->transform().position().x, 0.11f, 1e-4);
}

TEST_F(FlowTest, AStartDuringTheFlyInStaysInPlay) {
  // At 2.3 s the fly-in has only just begun.
  world.step_seconds(2.3);
  ASSERT_EQ(mrg->State(), VirusGameState::ShowTitle);
  mrg->playGamer();
  EXPECT_EQ(mrg->State(), VirusGameState::GamePlay);
  EXPECT_NEAR(ship->transform().position().y, -2.85f, 1e-4);  // the ship is in place at once
  // Runs to 4.3 s, past the moment when the fly-in would have switched to Upgrade, so a callback
  // left over from it would show up here as a changed state.
  world.step_seconds(2);
  EXPECT_EQ(mrg->State(), VirusGameState::GamePlay);
}

TEST_F(FlowTest, StartNeedsThreeStamina) {
  auto& plans = world.scene().create("PlanManager").add_component<PlanManager>();
  auto& window = world.scene().create("TishiDuihuan");
  // Hidden beforehand, so that an active window later proves that the refused start opened it.
  window.set_active(false);
  plans.tishiDuihuan = &window;
  to_upgrade();
  record().tilizhi = 2;
  mrg->playGamer();
  EXPECT_TRUE(window.active_self()) << "the stamina exchange opens instead";
  EXPECT_EQ(record().tilizhi, 2);
  EXPECT_EQ(mrg->State(), VirusGameState::Upgrade);

  // The limit is inclusive: exactly 3 is enough, and the start spends all of it, 3 - 3 = 0.
  record().tilizhi = 3;
  mrg->playGamer();
  EXPECT_EQ(record().tilizhi, 0);
  EXPECT_EQ(mrg->State(), VirusGameState::GamePlay);
  EXPECT_EQ(record().playerKaishiCount, 1);
  EXPECT_EQ(splitfire::VirusMrg::Instance().boci, 1) << "the first wave started";
  // What was spent is on disk.
  PlayerDataManager::ResetInstance();
  EXPECT_EQ(record().tilizhi, 0);
}

TEST_F(FlowTest, SettlementPaysOnceWithACoinBurstAndReturnsToTheTitle) {
  start_run();
  VirusGameDataAdapter::AddLevelCoin(40);
  int total_before = VirusGameDataAdapter::GetTotalCoin();
  CoinCatcher catcher;
  raise(VirusGameState::Settle);
  EXPECT_EQ(mrg->State(), VirusGameState::Settle);
  // The level goes up with the Settle event itself, before any confirmation; the coins stay in the
  // level counter until the payout.
  EXPECT_EQ(VirusGameDataAdapter::GetLevel(), 2);
  EXPECT_EQ(record().currGuanqia, 2);
  EXPECT_EQ(record().guanqiaMr, 1);

  // A confirmation before the ship has left is kept and acted on afterwards, once.
  Tool::EventManager::TriggerEvent(FirstByteClick5DownEvent{});
  // 1.79 s after Settle the ship has left, at about 1.19 + 0.5 = 1.69 s, and the early
  // confirmation has been acted on. The one sent next must add no second burst.
  world.step_seconds(1.19 + 0.5 + 0.1);
  Tool::EventManager::TriggerEvent(FirstByteClick5DownEvent{});
  world.step();
  ASSERT_GE(catcher.coins.size(), 10u);
  ASSERT_LE(catcher.coins.size(), 19u);
  EXPECT_EQ(VirusGameDataAdapter::GetTotalCoin(), total_before + 40);
  EXPECT_EQ(VirusGameDataAdapter::GetCurLevelCoin(), 0);

  const std::size_t n = catcher.coins.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The coins stand evenly around a circle, starting at -180 degrees. With 10 coins the step is
    // 36 degrees, so the second lies at -144.
    float a = 360.0f / n * i - 180;
    auto& c = catcher.coins[i];
    // The circle's centre is at (0, -96), so 96 is added to y before measuring the radius, which
    // is between 200 and 250 with a little room for rounding.
    float r = std::hypot(c.UiPos.x, c.UiPos.y + 96);
    // The first coin lies on the negative x axis, where atan2 returns +180 and not -180, so the
    // expected angle is turned to match.
    EXPECT_NEAR(std::atan2(c.UiPos.y + 96, c.UiPos.x) * engine::kRadToDeg, a == -180 ? 180 : a, 0.01) << i;
    EXPECT_GE(r, 199.9f);
    EXPECT_LE(r, 250.1f);
    // Both limits are exclusive. With 16 coins the step is 22.5 degrees and the coin at index 6
    // sits exactly on -45, which counts as not positive.
    EXPECT_EQ(c.IsPositive, a > -45 && a < 135) << a;
  }
  world.step_seconds(1.2);  // the payout came as the ship left, 1.5 s before the title
  EXPECT_EQ(mrg->State(), VirusGameState::Settle);
  world.step_seconds(0.3);
  EXPECT_EQ(mrg->State(), VirusGameState::ShowTitle);
  EXPECT_EQ(catcher.coins.size(), n);  // the second confirmation paid nothing
}

TEST_F(FlowTest, CoinsOfALevelGivenUpDoNotCarryIntoTheNextRun) {
  start_run();
  VirusGameDataAdapter::AddLevelCoin(25);
  raise(VirusGameState::GameOver);
  // Giving up takes a tween sequence from the caller and reaches the title within 0.6 s. The coins
  // are checked only after the next start, so the test leaves open at which point on the way they
  // are dropped.
  mrg->reStart(world.context().tweens().sequence());
  world.step_seconds(0.6);
  ASSERT_EQ(mrg->State(), VirusGameState::ShowTitle);
  world.step_seconds(1.7);
  mrg->playGamer();
  EXPECT_EQ(VirusGameDataAdapter::GetCurLevelCoin(), 0);
}

TEST_F(FlowTest, ALevelWithoutCoinsSkipsTheBurst) {
  start_run();
  CoinCatcher catcher;
  raise(VirusGameState::Settle);
  // Waits until the ship has left, so that the confirmation takes effect at once and the times
  // below count from it.
  world.step_seconds(1.19 + 0.5 + 0.1);
  Tool::EventManager::TriggerEvent(FirstByteClick5DownEvent{});
  world.step();
  EXPECT_TRUE(catcher.coins.empty());
  // Without a burst the title follows about 0.5 s after the confirmation, not 1.5 s; the two
  // checks stand just before and just after that.
  world.step_seconds(0.45);
  EXPECT_EQ(mrg->State(), VirusGameState::Settle);
  world.step_seconds(0.1);
  EXPECT_EQ(mrg->State(), VirusGameState::ShowTitle);
}

TEST_F(FlowTest, GameOverCountsDownAndReviveLetsTheLevelStillSettle) {
  start_run();
  raise(VirusGameState::GameOver);
  raise(VirusGameState::GameOver);  // a second touch in the same moment changes nothing
  EXPECT_EQ(mrg->State(), VirusGameState::GameOver);
  EXPECT_TRUE(record().playerDead);
  EXPECT_FALSE(ship->active_self());
  // Still the full second after the repeated event. The countdown then stops at zero: 1.1 s of
  // play would otherwise give -0.1.
  EXPECT_FLOAT_EQ(mrg->GameOverTime(), 1.0f);
  world.step_seconds(1.1);
  EXPECT_FLOAT_EQ(mrg->GameOverTime(), 0.0f);

  mrg->resetGame();
  EXPECT_EQ(mrg->State(), VirusGameState::None);
  EXPECT_TRUE(ship->active_self());
  EXPECT_EQ(ship->transform().position().y, -5);
  // A revive leaves the state at None, not GamePlay, and Settle must be accepted from there too,
  // or a revived run could never finish its level.
  raise(VirusGameState::Settle);
  EXPECT_EQ(mrg->State(), VirusGameState::Settle);
  EXPECT_EQ(VirusGameDataAdapter::GetLevel(), 2);
}

TEST_F(FlowTest, TheLostShipLeavesItsBurstWhereItFell) {
  splitfire::InstallDeathBursts(world.scene());
  start_run();
  // A position away from the ship's usual place, so that a burst at a default spot would fail the
  // checks below.
  ship->transform().set_position({1.5f, -3, 0});
  raise(VirusGameState::GameOver);
  // The search returns every burst in the scene, so the ship's own is picked out by its object
  // name.
  std::vector<splitfire::VirusFragmentMrg*> bursts;
  world.scene().find_objects_of_type(bursts);
  engine::GameObject* burst = nullptr;
  for (auto* fx : bursts)
    if (fx->game_object().name() == splitfire::kShipDeathEffect) burst = &fx->game_object();
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->transform().position().x, 1.5f, 1e-4);
  EXPECT_NEAR(burst->transform().position().y, -3.0f, 1e-4);
  EXPECT_FALSE(ship->active_self());
}

TEST_F(FlowTest, StartingARunRefreshesTheBalanceTexts) {
  auto& info = world.scene().create("Info").add_component<PlayerMsgData>();
  auto& coins = world.scene().create("Coins").add_component<engine::UiText>();
  auto& tili = world.scene().create("Tili").add_component<engine::UiText>();
  info.jinbiText = &coins;
  info.tiliText = &tili;
  to_upgrade();
  // 12345 is shown in thousands with one decimal, 12.3K. The stamina text is compared with the
  // record after the start, when the cost has already been taken off.
  record().jinbi = 12345;
  mrg->playGamer();
  world.step();
  EXPECT_EQ(coins.text, "12.3K");
  EXPECT_EQ(tili.text, std::to_string(record().tilizhi));
}

// The badge flies out of the HUD's strip to its place on the title, and back in when a run
// starts; the arrow hint comes with it.
TEST_F(FlowTest, TheLevelBadgeFliesOutOfTheHudStripAndBack) {
  auto& badge = world.scene().create("Guanqia");
  auto& rect = badge.add_component<engine::RectTransform>();
  auto& arrow = world.scene().create("Zuojiantou");
  arrow.set_active(false);
  mrg->guanqia = &badge;
  mrg->zuojiantou = &arrow;
  // As the checks below show, the badge starts at y = 880 at scale 1 or less and settles at y =
  // 150 at full size.
  mrg->guanqiaLayout = {{0, 150}, {0, 880}, 880, 0, 1, 0.45f};
  world.step();

  mrg->showGunaqia();
  EXPECT_EQ(rect.anchored_position, (engine::Vec2{0, 880}));
  EXPECT_TRUE(badge.active_self());
  EXPECT_TRUE(arrow.active_self());
  // Half a second catches the badge on its way; at 1.1 s it has arrived. Hiding takes between 0.7
  // and 0.9 s, and the object is switched off only when it is done.
  world.step_seconds(0.5);
  EXPECT_GT(rect.anchored_position.y, 150);
  EXPECT_LT(rect.anchored_position.y, 880);
  world.step_seconds(0.6);
  EXPECT_NEAR(rect.anchored_position.y, 150, 1e-3);
  EXPECT_NEAR(badge.transform().local_scale().x, 1, 1e-4);

  mrg->hideGuanqia();
  world.step_seconds(0.7);
  EXPECT_TRUE(badge.active_self());
  EXPECT_LT(badge.transform().local_scale().x, 1);
  world.step_seconds(0.2);
  EXPECT_FALSE(badge.active_self());
}

// On the title the shot power carries the saved fire power on top; in play it is the saved attack.
TEST_F(FlowTest, ShotPowerGetsTheFirePowerAtLaunchAndTheSavedAttackInPlay) {
  // Both values are set before the first frame, because the fire power is added in that frame. In
  // play the saved attack replaces the sum: the result is 4, not 4 + 5.
  record().dataBean.huoli = 5;
  record().playerAtk = 4;
  const int before = VirusPlayerDataAdapter::GetShootPower();
  world.step();
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootPower(), before + 5);
  start_run();
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootPower(), 4);
}

TEST_F(FlowTest, ShotCountNeverStaysAtZero) {
  world.step();
  // A zero would mean a ship that fires nothing; the next frame turns it into 2.
  VirusPlayerDataAdapter::setShootNum(0);
  world.step();
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 2);
}

TEST_F(FlowTest, EachEquipmentUpgradeMovesToTheNextWeapon) {
  // The weapon number starts at 1, so three upgrades lead to 4.
  for (int i = 1; i <= 3; ++i) mrg->upzb();
  EXPECT_EQ(mrg->upZb, 4);
}

// Today's "clear 2 levels" task counts settled levels only, completes at its target and is on
// disk at once; the other activity tasks do not move with it.
TEST_F(FlowTest, EachSettledLevelAdvancesTheLevelTaskUntilItIsComplete) {
  record().newTaskList = ActivityTaskTable();
  // Searches the list on every call, since the loop below discards the record and any reference
  // into it would die with it.
  auto level_task = [&]() -> const NewMeiriBean& {
    for (const auto& t : record().newTaskList)
      if (t.renwuId == 2) return t;
    throw std::runtime_error("no level task");
  };
  // Copied as a number for the same reason: it has to outlive the reloads.
  const double target = level_task().shangxian;
  ASSERT_EQ(target, 2);
  start_run();
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    raise(VirusGameState::Settle);
    PlayerDataManager::ResetInstance();  // what is on disk
    // Progress stops at the target: the levels give 1, 2 and then 2 again, and the task stays
    // complete on the third.
    EXPECT_EQ(level_task().dangqianJindu, std::min<double>(level, target));
    EXPECT_EQ(level_task().iswancheng, level >= target);
    for (const auto& t : record().newTaskList) {
      if (t.renwuId != 2) {
        EXPECT_EQ(t.dangqianJindu, 0) << t.renwuId;
      }
    }
    // Back into play without the title in between (the spawner of this fixture has no viruses
    // and would end a level of its own on the title).
    raise(VirusGameState::GameOver);
    // Leaves the state at None, from which the next round's Settle is taken up.
    mrg->resetGame();
  }
}

}  // namespace
