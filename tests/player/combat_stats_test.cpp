/*
 * Pins down the arithmetic of the ship's combat stats: defaults after a load, doubling and
 * halving, the calls at which a shot upgrade is granted, and a value chosen by difficulty. The
 * stats are static and outlive a test, so the tests that depend on them call Load() before
 * counting or comparing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/virus_game_data_adapter.h"
#include "player/virus_player_data_adapter.h"

namespace {

using A = VirusPlayerDataAdapter;

// The values are first moved off their defaults, so the checks fail if Load() leaves an old one
// standing.
TEST(CombatStats, LoadStartsAfresh) {
  A::setShootNum(7);
  A::SetIsShootCoin(true);
  A::MulShootPower(2);
  A::SetIsRepulse(true);
  A::Load();
  EXPECT_EQ(A::GetShootNum(), 1);
  EXPECT_EQ(A::getShootNum(), 1);
  EXPECT_EQ(A::GetShootPower(), 2);
  EXPECT_FALSE(A::GetShootCoin());
  EXPECT_FALSE(A::GetShootRepulse());
  EXPECT_FALSE(A::GetPower());
  EXPECT_EQ(A::GetWeaponLevel(), 1);
}

TEST(CombatStats, HalvingDividesWhateverTheValueIsThen) {
  A::Load();
  struct Case {
    int count, halved;
  };
  // Integer division drops the remainder: 5 gives 2, and a single shot becomes 0 rather than
  // staying at 1.
  for (Case c : {Case{5, 2}, Case{1, 0}, Case{10, 5}}) {
    A::setShootNum(c.count);
    A::MulHalfShootNum();
    EXPECT_EQ(A::GetShootNum(), c.halved) << c.count;
  }

  A::setShootPower(7);
  A::MulShootPower(2);
  EXPECT_EQ(A::GetShootPower(), 14);
  // The power flag follows the doubling: set by it, cleared by the halving.
  EXPECT_TRUE(A::GetPower());
  A::MulHalfShootPower();
  EXPECT_EQ(A::GetShootPower(), 7);
  EXPECT_FALSE(A::GetPower());

  // Doubled to 6, set back to 3 by another caller while doubled: the end halves that.
  A::setShootNum(3);
  A::MulShootNum(2);
  A::setShootNum(3);
  A::MulHalfShootNum();
  EXPECT_EQ(A::GetShootNum(), 1);
}

TEST(CombatStats, ShotUpgradesComeAtTheThresholdsThenEveryCall) {
  A::Load();
  std::vector<int> trueCalls;
  for (int call = 1; call <= 21; ++call)
    if (A::UpgradeShoot()) trueCalls.push_back(call);
  // Each threshold counts from the previous success: 5, then 5+8=13, then 13+6=19.
  EXPECT_EQ(trueCalls, (std::vector<int>{5, 13, 19}));

  // 5+8+6+7+10+15 = 51 calls use up every threshold but the last; from 20 more on, always true.
  A::Load();
  int trues = 0;
  // The 19 extra calls stop one short of the last threshold of 20, so only the first six count;
  // the next call is the twentieth.
  for (int call = 1; call <= 51 + 19; ++call) trues += A::UpgradeShoot();
  EXPECT_EQ(trues, 6);
  for (int call = 0; call < 5; ++call) EXPECT_TRUE(A::UpgradeShoot());
}

TEST(CombatStats, UpgradeValueByDifficulty) {
  struct Case {
    DifficultLevel level;
    int value;
  };
  // The cast makes a level outside the three named ones, which must yield 0.
  for (Case c : {Case{DifficultLevel::Simple, 8}, Case{DifficultLevel::General, 4},
                 Case{DifficultLevel::Difficult, 1}, Case{static_cast<DifficultLevel>(7), 0}}) {
    VirusGameDataAdapter::CurDifficultLevel = c.level;
    EXPECT_EQ(A::GetUpgradeValue(), c.value) << static_cast<int>(c.level);
  }
  // The level is static too, so it is put back for the tests that run afterwards.
  VirusGameDataAdapter::CurDifficultLevel = DifficultLevel::Simple;
}

}  // namespace
