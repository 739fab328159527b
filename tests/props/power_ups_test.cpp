// Power-up timers: the effect once per run of a kind, renewals that refill without stacking,
// the coin look switched back once, everything undone one per frame at settlement, and the
// wingman CallFriend brings.
#include <gtest/gtest.h>

#include "flow/virus_game_mrg.h"
#include "foundation/timer_manager.h"
#include "player/ui_virus_player_view.h"
#include "player/virus_friend.h"
#include "player/virus_player_shoot_effect.h"
#include "props/prop_stats.h"
#include "props/ui_prop_item.h"
#include "tests/props/props_world.h"

namespace {

using Adapter = VirusPlayerDataAdapter;
using splitfire::testing::PropsWorld;

// Grants power-ups by event, lets world time run and compares the ship's stats, look, icons and
// timers before, during and after. The rest of a power-up's time is read from its icon's ring,
// with -1 standing for no icon. Base stats are set before a grant, because the doubling works on
// them and must give them back unchanged. The wingman tests use the same world but tell their ship
// directly to follow or to leave.
float Ring(PropsWorld& w, VirusPropEnum kind) {
  auto& icons = w.ship->_playerView->_cacheObjects;
  auto found = icons.find(kind);
  return found == icons.end() ? -1 : found->second->get_component<UIPropItem>()->Fill();
}

TEST(PowerUps, DoublingLastsThroughARenewalAndIsHalvedOnceAtItsEnd) {
  struct Case {
    VirusPropEnum kind;
    int (*value)();
    bool powerLook;
  };
  // The getter is passed as a function pointer so one body covers both kinds; only the power kind
  // also turns on the stronger look.
  for (const Case& c : {Case{VirusPropEnum::ReinforceShootSpeed, Adapter::GetShootNum, false},
                        Case{VirusPropEnum::ReinforceShootPower, Adapter::GetShootPower, true}}) {
    PropsWorld w;
    Adapter::setShootNum(3);
    Adapter::setShootPower(7);
    // Read before the grant: 3 for the shot count, 7 for the power, so the doubled values are 6
    // and 14.
    const int base = c.value();
    PropsWorld::Grant(c.kind, 10);
    EXPECT_EQ(c.value(), 2 * base);
    EXPECT_EQ(Adapter::GetPower(), c.powerLook);
    w.step_seconds(5);
    EXPECT_NEAR(Ring(w, c.kind), 0.5f, 0.01f);
    PropsWorld::Grant(c.kind, 20);  // renewed: full time again, its own 10 s, not doubled again
    EXPECT_EQ(c.value(), 2 * base);
    EXPECT_FLOAT_EQ(Ring(w, c.kind), 1);
    // Counted from the renewal, not the first grant: at 9.9 s the effect still holds, at 10.1 s it
    // is over.
    w.step_seconds(9.9);
    EXPECT_EQ(c.value(), 2 * base);
    w.step_seconds(0.2);
    EXPECT_EQ(c.value(), base);
    EXPECT_FALSE(Adapter::GetPower());
    EXPECT_EQ(Ring(w, c.kind), -1) << "icon gone";
    EXPECT_EQ(PropStats::powerups[std::string(VirusPropEnumName(c.kind))], 1) << "a renewal is no start";
  }
}

TEST(PowerUps, CoinShotsPickedTwiceSwitchTheMuzzleBackOnce) {
  PropsWorld w;
  auto& muzzle = *w.ship->_shootEffect;
  PropsWorld::Grant(VirusPropEnum::ShootCoin, 4);
  EXPECT_TRUE(Adapter::GetShootCoin());
  EXPECT_EQ(muzzle._shootEffectEnum, ShootEffectEnum::Coin);
  EXPECT_EQ(VirusPlayerShoot::BulletName(), "BulletCoin");
  w.step_seconds(2);
  PropsWorld::Grant(VirusPropEnum::ShootCoin, 4);
  EXPECT_FLOAT_EQ(Ring(w, VirusPropEnum::ShootCoin), 1);
  // The second pick-up refills the icon already there instead of adding another.
  EXPECT_EQ(w.ship->_playerView->_cacheObjects.size(), 1u);
  // Just over four seconds after the renewal, and about six after the first pick-up.
  w.step_seconds(4.1);
  EXPECT_FALSE(Adapter::GetShootCoin());
  EXPECT_EQ(muzzle._shootEffectEnum, ShootEffectEnum::Normal);
  EXPECT_EQ(VirusPlayerShoot::BulletName(), "BulletBlue");
  EXPECT_TRUE(w.ship->_playerView->_cacheObjects.empty());
}

TEST(PowerUps, SettlementEndsEveryPowerUpOnePerFrameWithItsIconAndUndoesTheStats) {
  PropsWorld w;
  Adapter::setShootNum(3);
  Adapter::setShootPower(5);
  // The values 0 to 8 are the nine kinds, each with its own timer and icon, so nothing here is a
  // renewal.
  for (int kind = 0; kind < 9; ++kind) PropsWorld::Grant(static_cast<VirusPropEnum>(kind), 20);
  PropsWorld::Grant(static_cast<VirusPropEnum>(9), 20);  // no such kind: ignored
  auto& timers = TimerManager::Instance();
  ASSERT_EQ(timers.TimerCount(), 9u);
  EXPECT_EQ(w.ship->_playerView->_cacheObjects.size(), 9u);
  EXPECT_TRUE(w.Move()._isSlowDown);
  EXPECT_TRUE(Adapter::GetShootRepulse());

  // Ends one timer during the call and leaves the rest for later frames: 9 becomes 8, then 7 after
  // one step, and the eight steps below cover the remaining seven.
  timers.FinishTimers();
  EXPECT_EQ(timers.TimerCount(), 8u) << "the first ends at once";
  w.step();
  EXPECT_EQ(timers.TimerCount(), 7u);
  w.step(8);
  EXPECT_EQ(timers.TimerCount(), 0u);
  EXPECT_TRUE(w.ship->_playerView->_cacheObjects.empty());
  // A slot left busy would stay blocked for later icons even though its icon has gone.
  for (const auto& [slot, busy] : w.ship->_playerView->_cacheBools) EXPECT_FALSE(busy) << slot;
  EXPECT_EQ(Adapter::GetShootNum(), 3);
  EXPECT_EQ(Adapter::GetShootPower(), 5);
  EXPECT_FALSE(Adapter::GetPower());
  EXPECT_FALSE(Adapter::GetShootCoin());
  EXPECT_FALSE(Adapter::GetShootRepulse());
  EXPECT_FALSE(w.Move()._isSlowDown);
  EXPECT_EQ(w.ship->_shootEffect->_shootEffectEnum, ShootEffectEnum::Normal);
}

class Wingman : public ::testing::Test {
 protected:
  Wingman() {
    friendShip = &BuildVirusFriend(w.scene());
    w.step();
  }
  engine::Vec3 At() { return friendShip->transform().position(); }
  // Filters by the plain bullet's name, because the world's list also holds shots of other looks.
  std::vector<engine::GameObject*> BlueBullets() {
    std::vector<engine::GameObject*> blue;
    for (auto* b : w.Bullets())
      if (b->name() == "BulletBlue") blue.push_back(b);
    return blue;
  }
  PropsWorld w;
  VirusFriend* friendShip = nullptr;
};

TEST_F(Wingman, TrailsThreeUnitsOppositeTheShipsDirection) {
  struct Case {
    engine::Vec3 direction, offset;
  };
  for (const Case& c : {Case{{1, 0, 0}, {-3, 0, 0}}, Case{{0, 1, 0}, {0, -3, 0}}}) {
    w.Move().MoveDirection = c.direction;
    friendShip->FllowTarget(&w.Move());
    // The wingman glides towards its place, so it gets six seconds to come within 0.01 of it. With
    // the ship heading along x the place is (-3, 0) from the ship.
    w.step_seconds(6);
    const engine::Vec3 goal = w.ShipPos() + c.offset;
    EXPECT_NEAR(At().x, goal.x, 0.01f);
    EXPECT_NEAR(At().y, goal.y, 0.01f);
  }
}

TEST_F(Wingman, FiresPlainBulletsWithTheCurrentDamageAndGlidesAwayWhenDismissed) {
  Adapter::setShootNum(2);
  Adapter::setShootPower(4);
  PropsWorld::Grant(VirusPropEnum::ReinforceShootPower, 30);
  friendShip->FllowTarget(&w.Move());
  w.step_seconds(0.15);
  auto blue = BlueBullets();
  ASSERT_EQ(blue.size(), 2u) << "one volley of the gun's count, all in the plain look";
  // The base power of 4, doubled by the grant: the wingman takes the stronger damage but keeps the
  // plain look.
  EXPECT_EQ(blue[0]->get_component<VirusBulletDamage>()->_damageValue, 8);

  friendShip->transform().set_position({2, -6, 0});
  friendShip->NotFllowTarget();
  w.step_seconds(8);
  // Dismissal moves it only vertically, to the waiting height; x stays at the 2 it was placed on.
  EXPECT_NEAR(At().x, 2, 0.01f);
  EXPECT_NEAR(At().y, VirusFriend::kWaitY, 0.01f);
  const std::size_t before = BlueBullets().size();
  w.step_seconds(0.5);
  // Bullets already in flight may leave during the wait, so the count may fall but must not rise.
  EXPECT_LE(BlueBullets().size(), before) << "no more volleys";
}

}  // namespace
