// Reactive values notify on every assignment; weighted rolls and their boundaries.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/random.h"
#include "foundation/chance_roll.h"
#include "foundation/rective_property.h"
#include "tests/support/test_world.h"

namespace {

// Checks two independent tools: a value that calls its observers, and a weighted roll that turns a
// draw into an index. Observers append what they receive to vectors, so repeated notifications
// show up as well as values. RollAt takes the draw directly and pins the boundaries, while Roll
// draws for itself.
struct HealthBar {
  std::vector<float> shown;
  void OnHp(float v) { shown.push_back(v); }
};

TEST(RectiveProperty, EveryAssignmentNotifiesAndAMethodIsSubscribedOnce) {
  RectiveProperty<float> hp(10);
  HealthBar bar;
  std::vector<float> lambda_calls;
  hp.Subscibe(&bar, &HealthBar::OnHp);
  // The same object and method again adds nothing; the lambda below is the second observer.
  hp.Subscibe(&bar, &HealthBar::OnHp);
  hp.Subscibe([&](float v) { lambda_calls.push_back(v); });
  EXPECT_EQ(hp.ObserverCount(), 2u);
  EXPECT_EQ(hp.Value(), 10);
  hp.Value(4);
  hp.Value(4);
  EXPECT_EQ(bar.shown, (std::vector<float>{4, 4}));
  EXPECT_EQ(lambda_calls, (std::vector<float>{4, 4}));
  EXPECT_EQ(RectiveProperty<int>().Value(), 0);
}

TEST(ChanceRoll, ADrawFallsInTheFirstIntervalHoldingIt) {
  ChanceRoll roll(false);
  for (float w : {20.0f, 5.0f, 20.0f}) roll.Add(w);
  struct Case {
    float draw;
    int index;
  };
  // Weights 20, 5 and 20 give running sums 20, 25 and 45. Upper ends are inclusive, so 20 is still
  // index 0, and 45.5 lies past the total.
  const Case cases[] = {{0, 0}, {19.9f, 0}, {20, 0}, {20.01f, 1}, {25, 1}, {25.01f, 2}, {45, 2}, {45.5f, -1}};
  for (const auto& c : cases) EXPECT_EQ(roll.RollAt(c.draw), c.index) << "draw " << c.draw;

  ChanceRoll zeros(false);
  for (int i = 0; i < 3; ++i) zeros.Add(0);
  engine::Random random(7);
  EXPECT_EQ(zeros.Roll(random), 0);  // the draw is 0, inside [0, 0]
  EXPECT_EQ(ChanceRoll(false).Roll(random), -1);
}

TEST(ChanceRoll, WeightsSetTheOdds) {
  TestWorld world;
  ChanceRoll roll(false);
  for (float w : {20.0f, 5.0f, 20.0f}) roll.Add(w);
  std::array<int, 3> hits{};
  constexpr int kRolls = 9000;
  for (int i = 0; i < kRolls; ++i) ++hits[roll.Roll()];
  // Weight 5 of 45 is one ninth, about 1000 of 9000 rolls.
  EXPECT_NEAR(hits[1], kRolls / 9, 150);
  EXPECT_NEAR(hits[0], hits[2], 300);
}

TEST(ChanceRoll, TakingAwayDrawsEachIndexOnceThenNothing) {
  ChanceRoll roll(true);
  for (float w : {1.0f, 3.0f, 0.5f, 2.0f}) roll.Add(w);
  engine::Random random(11);
  std::vector<int> seen;
  // Count is read again before each draw; four draws happen only because taking an index away does
  // not lower it.
  for (int i = 0; i < roll.Count(); ++i) seen.push_back(roll.Roll(random));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(roll.Roll(random), -1);
}

}  // namespace
