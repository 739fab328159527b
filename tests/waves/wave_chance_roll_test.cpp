// The weighted roll: interval boundaries and the odds they give.
#include "waves/wave_chance_roll.h"

#include <gtest/gtest.h>

namespace splitfire {
namespace {

WaveChanceRoll RollOf(std::initializer_list<float> weights) {
  WaveChanceRoll roll;
  for (float w : weights) roll.Add(w);
  return roll;
}

// Weights 20, 5, 20 add up to the bounds 20, 25 and 45. A draw equal to a bound belongs to the
// outcome that ends there, so 20 gives 0 and 20.001 gives 1, while draws outside 0 to 45 give -1.
TEST(WaveChanceRollTest, SharedBoundaryGoesToTheEarlierOutcome) {
  const WaveChanceRoll roll = RollOf({20, 5, 20});
  const struct {
    float drawn;
    int index;
  } cases[] = {{0.0f, 0},    {20.0f, 0}, {20.001f, 1},  {25.0f, 1},
               {25.001f, 2}, {45.0f, 2}, {45.001f, -1}, {-0.001f, -1}};
  for (const auto& c : cases) EXPECT_EQ(roll.Pick(c.drawn), c.index) << c.drawn;
}

TEST(WaveChanceRollTest, ZeroWeightsAreOnlyReachedOnABoundary) {
  // A zero weight before a positive one owns the single point 0; after it, never reachable.
  EXPECT_EQ(RollOf({0, 10}).Pick(0.0f), 0);
  EXPECT_EQ(RollOf({10, 0}).Pick(10.0f), 0);
  engine::Random random(2);
  const WaveChanceRoll allZero = RollOf({0, 0, 0});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(allZero.Roll(random), 0);
}

TEST(WaveChanceRollTest, EmptyRollGivesNoResult) {
  engine::Random random(2);
  EXPECT_EQ(WaveChanceRoll{}.Roll(random), -1);
}

TEST(WaveChanceRollTest, OddsFollowTheWeights) {
  const WaveChanceRoll roll = RollOf({20, 5, 20});
  engine::Random random(8);
  // At 90000 rolls the middle outcome is expected about 10000 times with a spread near 94, roughly
  // 0.001 as a share, so the 0.01 tolerance leaves ample room for chance.
  constexpr int kRolls = 90000;
  int counts[3] = {};
  for (int i = 0; i < kRolls; ++i) {
    const int index = roll.Roll(random);
    // These must be ASSERTs: a result of -1 would otherwise index outside counts.
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 2);
    ++counts[index];
  }
  EXPECT_NEAR(counts[1] / double{kRolls}, 1.0 / 9.0, 0.01);
  EXPECT_NEAR(counts[0] / double{kRolls}, 4.0 / 9.0, 0.01);
}

}  // namespace
}  // namespace splitfire
