// How fast each secondary weapon fires or charges, from the ship's base rates and the saved
// fire-rate level, and the shared timer behind every shot.
#include <gtest/gtest.h>

#include "tests/viceweapon/vice_world.h"
#include "viceweapon/vice_beam.h"
#include "viceweapon/vice_blade.h"
#include "viceweapon/vice_bomb.h"
#include "viceweapon/vice_drones.h"
#include "viceweapon/vice_missile.h"
#include "viceweapon/vice_orb.h"
#include "viceweapon/vice_shell.h"
#include "viceweapon/vice_weapon_effect.h"

namespace splitfire::testing {
namespace {

// Arms a weapon at a given level and reads back the interval it worked out, so that one table can
// cover all eight slots. Slots 1 to 4 and 7 report the time between shots, while 5, 6 and 8 report
// the time of one charge period. The other tests call the shared timer directly, watch weapon 1
// alternate its sides, and move a pair of wings through their slides. Base rates must be set on
// the ship before Arm.
float Period(ViceWorld& w, int slot, int lv) {
  switch (slot) {
    case 1:
      return w.Arm<VirusVice1Weapon>(1, lv)._shootDuration;
    case 2:
      return w.Arm<VirusVice2Weapon>(2, lv)._shootDuration;
    case 3:
      return w.Arm<VirusVice3Weapon>(3, lv)._shootDuration;
    case 4:
      return w.Arm<VirusVice4Weapon>(4, lv)._shootDuration;
    case 5:
      return w.Arm<VirusVice5Weapon>(5, lv)._chargeEnergyDuration;
    case 6:
      return w.Arm<VirusVice6Weapon>(6, lv)._chargeEnergyDuration;
    case 7:
      return w.Arm<VirusVice7Weapon>(7, lv)._shootDuration;
    // Any slot not listed above is armed as weapon 8.
    default:
      return w.Arm<VirusVice8Weapon>(8, lv)._chargeEnergyDuration;
  }
}

TEST(ViceFireRate, IntervalsFromTheBaseRatesAndTheSavedLevel) {
  struct Case {
    int slot, lv;
    bool tryOut;
    float seconds;
  };
  // For the firing weapons the level shortens the interval: weapon 1 at 45 gives 5 - 45 / 10 =
  // 0.5, weapon 3 gives 5 - 45 / 15 = 2. For the charging ones it lengthens the period: weapon 5
  // at level 5 gives 0.5 + 5 / 10 = 1. Weapon 1 at 60 would reach -1 and is held at 0.1.
  const Case cases[] = {
      {1, 0, false, 5},      {2, 0, false, 5},    {3, 0, false, 5},
      {4, 0, false, 5},      {7, 0, false, 5},    {1, 45, false, 0.5f},
      {4, 45, false, 2.75f}, {3, 45, false, 2},   {2, 7, false, 4.3f},
      {1, 60, false, 0.1f},  {1, 3, true, 0.7f},  {4, 45, true, 0.1f},  // never faster than 0.1 s
      {5, 5, false, 1},      {6, 0, false, 0.5f}, {8, 10, false, 1.5f},
      {8, 0, true, 0.1f},
  };
  for (const Case& c : cases) {
    // A new world for each row keeps one row's base rates and level out of the next.
    ViceWorld w;
    w.ship->jisuanshesu = c.tryOut ? 1 : 5;
    w.ship->jisuanshesu2 = c.tryOut ? 0.1f : 0.5f;
    EXPECT_NEAR(Period(w, c.slot, c.lv), c.seconds, 1e-5f) << "weapon " << c.slot << " lv " << c.lv;
  }
}

TEST(ViceFireRate, OneShotPerFrameAndTheFirstAfterAWholeInterval) {
  float total = 0;
  EXPECT_FALSE(viceweapon::Tick(total, 0.1f, 0.1f)) << "a sum equal to the interval is not above it";
  // The first call left 0.1 in the total. Adding 0.25 gives 0.35, which is above the interval, and
  // taking off 0.1 leaves 0.25, so the following frame can fire again.
  EXPECT_TRUE(viceweapon::Tick(total, 0.1f, 0.25f));
  EXPECT_NEAR(total, 0.25f, 1e-6f) << "one interval taken off, however much is left";
  float bomb = 0;
  EXPECT_TRUE(viceweapon::Tick(bomb, 0.5f, 0.5f, true)) << "weapon 7 fires on an equal sum";
}

TEST(ViceFireRate, WeaponOneFiresFromTheRightFirstThenInTurn) {
  ViceWorld w;
  auto& weapon = w.Arm<VirusVice1Weapon>(1, 45);  // every 0.5 s
  // Both orbs are remembered before the first shot, because the weapon puts a new orb in the slot
  // once one has left.
  ViceBullet1* left = weapon._leftBullet;
  ViceBullet1* right = weapon._rightBullet;
  ASSERT_TRUE(left && right);
  // Stops 0.05 s short of the first interval; the next step ends 0.05 s after it, and the last one
  // 0.05 s after the second.
  w.step_seconds(0.45);
  EXPECT_FALSE(right->_isEmit);
  w.step_seconds(0.1);
  EXPECT_TRUE(right->_isEmit);
  EXPECT_FALSE(left->_isEmit);
  EXPECT_NE(weapon._rightBullet, right) << "a new orb charges on the right";
  w.step_seconds(0.5);
  EXPECT_TRUE(left->_isEmit);
}

TEST(ViceWings, HeldOffSpreadInAndSlidAway) {
  ViceWorld w;
  // Weapon 2's mount is used without arming it, so nothing but these calls moves the wings.
  auto& wings = *w.ship->_weaponList[2]->get_component<ViceWeaponEffect>();
  engine::Transform& left = wings._leftWing->transform();
  engine::Transform& right = wings._rightWing->transform();
  wings.Ready();
  EXPECT_FLOAT_EQ(left.local_position().x, -8);
  EXPECT_FLOAT_EQ(right.local_position().x, 8);
  wings.FadeOut();
  // Read with no frame in between, so the snap must happen inside FadeOut itself.
  EXPECT_FLOAT_EQ(left.local_position().x, 0) << "snapped to the centre first";
  w.step_seconds(1.05);
  EXPECT_FLOAT_EQ(left.local_position().x, wings.leftEndX);
  EXPECT_FLOAT_EQ(right.local_position().x, wings.rightEndX);
  wings.FadeIn();
  w.step_seconds(1.05);
  EXPECT_FLOAT_EQ(left.local_position().y, -8);
  EXPECT_FLOAT_EQ(right.local_position().y, -8);
}

}  // namespace
}  // namespace splitfire::testing
