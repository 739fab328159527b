#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemy/base_virus.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/named_pools.h"
#include "player/hit_scale_effect.h"
#include "player/virus_player_bullet.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_shoot.h"
#include "save/player_data_manager.h"
#include "tests/player/player_world.h"

namespace splitfire::testing {
namespace {

std::vector<float> SortedX(const std::vector<engine::GameObject*>& bullets) {
  std::vector<float> xs;
  for (auto* b : bullets) xs.push_back(b->transform().position().x);
  std::sort(xs.begin(), xs.end());
  return xs;
}

TEST(MainGun, LaneOffsetsByShotCount) {
  struct Case {
    int n;
    std::vector<float> lanes;
  };
  const std::vector<Case> cases = {{1, {0}},
                                   {2, {-0.175f, 0.175f}},
                                   {3, {-0.35f, 0, 0.35f}},
                                   {4, {-0.525f, -0.175f, 0.175f, 0.525f}},
                                   {5, {-0.7f, -0.35f, 0, 0.35f, 0.7f}}};
  for (const Case& c : cases) {
    PlayerWorld w;
    VirusPlayerDataAdapter::setShootNum(c.n);
    w.Gun().Shoot();
    const float muzzle = w.ShipPos().x;
    auto bullets = w.Bullets();
    ASSERT_EQ(bullets.size(), c.lanes.size()) << c.n;
    // All leave the muzzle, then fan out and end exactly on their lanes.
    for (auto* b : bullets) EXPECT_FLOAT_EQ(b->transform().position().x, muzzle);
    w.step_seconds(0.2);
    std::vector<float> xs = SortedX(bullets);
    for (std::size_t i = 0; i < xs.size(); ++i)
      EXPECT_NEAR(xs[i], muzzle + c.lanes[i], 1e-5f) << c.n << " lane " << i;
    w.step_seconds(0.1);
    EXPECT_EQ(SortedX(bullets), xs) << "the lane holds after fanning";
  }
}

TEST(MainGun, NoShotCountFiresNothing) {
  PlayerWorld w;
  for (int n : {0, -2}) {
    VirusPlayerDataAdapter::setShootNum(n);
    w.Gun().Shoot();
    EXPECT_TRUE(w.Bullets().empty()) << n;
  }
}

TEST(MainGun, OneVolleyPerFrameAndTheRemainderCarriesOver) {
  PlayerWorld w;
  VirusPlayerShoot& gun = w.Gun();
  gun._totalTime = 0;
  gun.IsStartShoot(true);
  gun.OnUpdate(0.25f);  // one volley, not two
  EXPECT_EQ(w.Bullets().size(), 1u);
  EXPECT_NEAR(gun._totalTime, 0.15f, 1e-6f);
  gun.OnUpdate(0.016f);
  EXPECT_EQ(w.Bullets().size(), 2u);

  // Stopping keeps what was accumulated; nothing fires while stopped.
  gun.OnUpdate(0.02f);  // 0.086 s towards the next
  const float kept = gun._totalTime;
  gun.IsStartShoot(false);
  gun.OnUpdate(1.0f);
  EXPECT_EQ(w.Bullets().size(), 2u);
  EXPECT_FLOAT_EQ(gun._totalTime, kept);
}

TEST(MainGun, TenVolleysASecondWhileFiring) {
  PlayerWorld w;
  VirusPlayerDataAdapter::setShootNum(3);
  w.ship->SetPlayerState(true, true);
  int fired = 0;
  std::size_t before = w.Bullets().size();
  for (int frame = 0; frame < 120; ++frame) {
    w.step();
    const std::size_t now = w.Bullets().size();
    if (now > before) fired += static_cast<int>(now - before);
    before = now;
  }
  // Two seconds: 20 volleys of three (recycling happens only on hits or past the top, which
  // takes longer than two seconds at the saved speed).
  EXPECT_NEAR(fired, 60, 3);
}

TEST(MainGun, BulletLookFollowsTheCombatFlags) {
  PlayerWorld w;
  struct Case {
    bool coin, power;
    const char* name;
  };
  for (Case c : {Case{false, false, "BulletBlue"}, Case{false, true, "BulletPower"},
                 Case{true, false, "BulletCoin"}, Case{true, true, "BulletCoinPower"}}) {
    VirusPlayerDataAdapter::Load();
    VirusPlayerDataAdapter::SetIsShootCoin(c.coin);
    if (c.power) VirusPlayerDataAdapter::MulShootPower(2);
    engine::GameObject* bullet = w.Gun().SpawnBullet({0, 0, 0}, 0, 0, false);
    ASSERT_NE(bullet, nullptr) << c.name;
    EXPECT_EQ(bullet->name(), c.name);
    BulletPools::Instance().DeSpawn(bullet);
  }
}

// A still virus straight above the muzzle, in the bullets' path.
BaseVirus& TargetAbove(PlayerWorld& w, int health, float dy = 3) {
  const engine::Vec3 at = w.ShipPos() + engine::Vec3{0, dy, 0};
  return w.Spawn("NormalVirus", Data(8, health, 2, 0), at);
}

TEST(MainGun, DamageIsFixedWhenFired) {
  PlayerWorld w;
  BaseVirus& virus = TargetAbove(w, 1000);
  VirusPlayerDataAdapter::setShootPower(3);
  w.Gun().Shoot();
  VirusPlayerDataAdapter::setShootPower(50);  // after the volley: the bullet in flight keeps 3
  w.step_seconds(0.5);
  EXPECT_FLOAT_EQ(virus.Health(), 997);
  EXPECT_TRUE(w.Bullets().empty()) << "the bullet went back to its pool";
  EXPECT_EQ(BulletPools::Instance().IdleCount("BulletBlue"), 20);

  w.Gun().Shoot();
  w.step_seconds(0.5);
  EXPECT_FLOAT_EQ(virus.Health(), 947);
}

TEST(MainGun, CoinBulletsPayOneCoinPerHitAlsoOnAKill) {
  struct Volley {
    int coins, flights;
    bool killed;
    float health;
  };
  // One volley of 100-power bullets at a fresh virus of `health`, in a fresh seeded world.
  auto volley = [](bool coinBullets, int health) {
    PlayerWorld w;
    BusRecorder bus;
    VirusGameDataAdapter::ResetLevelCoin();
    VirusPlayerDataAdapter::SetIsShootCoin(coinBullets);
    VirusPlayerDataAdapter::setShootPower(100);
    BaseVirus& virus = TargetAbove(w, health);
    w.Gun().Shoot();
    w.step_seconds(0.5);
    return Volley{VirusGameDataAdapter::GetCurLevelCoin(), bus.coinFlights, virus.IsDeath, virus.Health()};
  };
  const Volley hit = volley(true, 10000);
  EXPECT_EQ(hit.flights, 1);
  EXPECT_EQ(hit.coins, 1);
  EXPECT_FLOAT_EQ(hit.health, 9900);
  // The killing hit pays its coin on top of whatever the death pays: the same seeded kill with
  // and without coin bullets differs by exactly one coin.
  const Volley plain = volley(false, 50), paid = volley(true, 50);
  EXPECT_TRUE(plain.killed);
  EXPECT_TRUE(paid.killed);
  EXPECT_EQ(paid.coins, plain.coins + 1);
}

TEST(MainGun, ABulletOnADeadVirusDealsNothingButShowsItsHitAndIsRecycled) {
  PlayerWorld w;
  BaseVirus& virus = TargetAbove(w, 500);
  virus.IsDeath = true;  // dying: still in the scene, no longer hurt
  w.Gun().Shoot();
  for (int frame = 0; frame < 30 && !w.Bullets().empty(); ++frame) w.step();
  EXPECT_TRUE(w.Bullets().empty());
  EXPECT_FLOAT_EQ(virus.Health(), 500);
  engine::GameObject* spark = w.scene().find("HitEffect");
  ASSERT_NE(spark, nullptr);
  EXPECT_NE(w.scene().find("Shanghai"), nullptr) << "the damage number shows";
  // Placed at 1.5 and one frame into its shrink, its star thrown 0.4 out and pointing outward.
  const float placed = spark->transform().local_scale().x;
  EXPECT_LT(placed, 1.5f);
  EXPECT_GT(placed, 1.3f);
  const engine::Transform& star = *spark->get_component<HitScaleEffect>()->_star;
  const engine::Vec3 out = star.local_position();
  ASSERT_NEAR(std::hypot(out.x, out.y), HitScaleEffect::kStarDistance, 1e-4f);
  const float up = (star.local_rotation() + 90) * engine::kDegToRad;
  EXPECT_NEAR(std::cos(up), out.x / HitScaleEffect::kStarDistance, 1e-3f);
  EXPECT_NEAR(std::sin(up), out.y / HitScaleEffect::kStarDistance, 1e-3f);
  w.step_seconds(0.2);
  EXPECT_FLOAT_EQ(spark->transform().local_scale().x, HitScaleEffect::kEndScale);
  w.step_seconds(0.4);
  EXPECT_EQ(w.scene().find("HitEffect"), nullptr) << "the spark went back to its pool";
  EXPECT_EQ(EffectPools::Instance().IdleCount("HitEffect"), 5) << "each copy once";
  EXPECT_EQ(w.scene().find("Shanghai"), nullptr) << "the number is gone";
}

TEST(MainGun, BulletsPastTheTopGoBackToThePool) {
  PlayerWorld w;
  PlayerDataManager::Instance().Data.shesu = 40;
  w.Gun().Shoot();
  ASSERT_EQ(w.Bullets().size(), 1u);
  w.step_seconds(0.3);  // 12 units: still below the top
  ASSERT_EQ(w.Bullets().size(), 1u);
  w.step_seconds(0.3);
  EXPECT_TRUE(w.Bullets().empty());
  EXPECT_EQ(BulletPools::Instance().IdleCount("BulletBlue"), 20);
}

}  // namespace
}  // namespace splitfire::testing
