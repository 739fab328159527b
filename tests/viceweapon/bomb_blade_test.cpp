// Weapon 7's stunning bomb and weapon 8's blade cycle.
#include <gtest/gtest.h>

#include "enemy/virus_move.h"
#include "engine/sprite.h"
#include "tests/viceweapon/vice_world.h"
#include "viceweapon/vice_blade.h"
#include "viceweapon/vice_bomb.h"

namespace splitfire::testing {
namespace {

// Checks the bomb's launch delay and blast, then the blade's blinking and its repeating cycle of
// charge, unfold, cut and fold. Arm steps the world 2.1 s before it starts the weapon, so the
// times in these tests count from its return. The blast test bypasses the weapon: it spawns a bomb
// directly and sets its damage by hand. The blade tests read the state of the left blade and of
// the weapon between steps that stop just before or after a change.
TEST(ViceBomb, MadeHalfASecondAfterTheWingsOpen) {
  ViceWorld w;
  w.Arm<VirusVice7Weapon>(7, 0);
  auto bombs = [&] {
    std::vector<ViceBullet7*> found;
    w.scene().find_objects_of_type<ViceBullet7>(found);
    int n = 0;
    // Counts active bombs only, so idle copies from the pool don't add to the number.
    for (auto* b : found) n += b->game_object().active_self() ? 1 : 0;
    return n;
  };
  // At level 0 the interval is 5 s, so the bomb is due at about 5.5 s: none at 5.2 s, one at 5.6
  // s.
  w.step_seconds(5.2);
  EXPECT_EQ(bombs(), 0) << "the wings are still opening";
  w.step_seconds(0.4);
  EXPECT_EQ(bombs(), 1);
}

TEST(ViceBomb, BurstHurtsAndStunsAllAroundOnly) {
  ViceWorld w;
  engine::GameObject* go = viceweapon::SpawnBullet("ViceBullet_7", {0, 0, 0});
  auto* bomb = go->get_component<ViceBullet7>();
  bomb->_damageValue = 150;
  const float r = bomb->_attackRadius;
  // Stands above the bomb's start to set it off. The next two are 0.8 of the radius to either
  // side, and the last is 1.5 beyond the radius.
  BaseVirus& struck = w.Still(1000, {0, 1.2f, 0});
  BaseVirus& left = w.Still(1000, {-r * 0.8f, 0.8f, 0});
  BaseVirus& right = w.Still(1000, {r * 0.8f, 1.4f, 0});
  BaseVirus& away = w.Still(1000, {r + 1.5f, 1, 0});
  w.step_seconds(0.5);
  EXPECT_FALSE(go->active_self());
  for (BaseVirus* v : {&struck, &left, &right}) {
    // One burst takes the full 150 from all three, 1000 - 150 = 850, whether struck directly or
    // only nearby.
    EXPECT_FLOAT_EQ(v->Health(), 850);
    EXPECT_TRUE(v->VirusMove()->_isPalsy);
  }
  EXPECT_FLOAT_EQ(away.Health(), 1000);
  EXPECT_FALSE(away.VirusMove()->_isPalsy);
}

TEST(ViceBlade, TheDotsBlinkFiveTimesOverTheCharge) {
  // The alpha falls from 1 to 0 and climbs back over 20 steps, which gives five blinks from 0 to
  // 100. For example, 95 is 15 into the fifth blink, halfway back up, so 0.5.
  const std::pair<float, float> cases[] = {{0, 1},  {5, 0.5f},  {10, 0}, {15, 0.5f},
                                           {20, 1}, {95, 0.5f}, {100, 1}};
  for (auto [s, alpha] : cases) EXPECT_NEAR(VirusVice8Weapon::DotAlpha(s), alpha, 1e-5f) << s;
}

TEST(ViceBlade, ChargeUnfoldCutOnceFoldAndAgain) {
  for (int lv : {0, 10}) {
    ViceWorld w;
    auto& weapon = w.Arm<VirusVice8Weapon>(8, lv);
    VirusVice8MiniCanon& blade = *weapon._leftMiniCanon;
    // A higher level charges longer here: 0.5 s at level 0 and 0.5 + 10 / 10 = 1.5 s at level 10.
    const double charge = 0.5 + lv / 10.0;
    w.step_seconds(charge - 0.05);
    EXPECT_FALSE(blade.leafTransform->active_self()) << "still blinking, lv " << lv;
    w.step_seconds(0.1);
    EXPECT_TRUE(blade.leafTransform->active_self()) << "unfolding, lv " << lv;
    EXPECT_FALSE(blade._isFadeOut);
    w.step_seconds(0.6);
    EXPECT_TRUE(blade._isFadeOut) << "cutting after 0.6 s";
  }

  ViceWorld w;
  auto& weapon = w.Arm<VirusVice8Weapon>(8, 0);
  VirusVice8MiniCanon& blade = *weapon._leftMiniCanon;
  // The 0.5 s charge, 0.9 s until the weapon cuts, and 0.1 s of margin.
  w.step_seconds(0.5 + 0.9 + 0.1);
  ASSERT_TRUE(weapon._isShoot);
  // Placed right on the blade, with enough health to survive several hits, so the loss shows how
  // many landed.
  BaseVirus& virus = w.Still(100'000, blade.transform().position());
  w.step_seconds(1);
  const float once = 100'000 - virus.Health();
  // One hit costs between 27000 and 30000; two would cost at least 54000 and break the upper
  // bound.
  EXPECT_GE(once, 27000);
  EXPECT_LE(once, 30000) << "staying inside: one hit, on entering";
  w.step_seconds(weapon._shootDuration + 0.6 + 0.6 + 0.9);
  EXPECT_FALSE(blade._isFadeOut) << "folded";
  EXPECT_FALSE(weapon._isShoot);
  w.step_seconds(0.5 + 0.9 + 0.1);
  EXPECT_TRUE(weapon._isShoot) << "out again in the next cycle";
}

}  // namespace
}  // namespace splitfire::testing
