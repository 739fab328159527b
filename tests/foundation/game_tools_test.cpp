// The shared tools: the repeated-tap guard on the injected clock, half-open draws, clearing
// children and the cryptographic integer.
#include "foundation/game_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>

#include "foundation/tool_controler.h"
#include "tests/support/test_world.h"

namespace {

TEST(GameTools, TheTapGuardLocksForWholeSecondsAndIsSharedByEveryAction) {
  TestWorld world;  // 10:15:00.000
  GameTools& tools = GameTools::instances();
  struct Tap {
    double after;  // seconds since the previous tap
    bool allowed;
    const char* lock;
  };
  const Tap taps[] = {
      {0.0, true, "2026-12-23 10:15:02"},   // first tap: 2 s
      {0.5, false, "2026-12-23 10:15:01"},  // refused: 1 s from 00.5, cut to whole seconds
      {0.4, false, "2026-12-23 10:15:01"},
      {0.2, true, "2026-12-23 10:15:02"},   // 01.1 is past 01: the cut made the lock end early
      {0.5, false, "2026-12-23 10:15:02"},  // a different guarded action shares the lock
      {3.0, true, "2026-12-23 10:15:05"},
  };
  for (const auto& t : taps) {
    world.clock().advance(t.after);
    EXPECT_EQ(tools.fangduodian(), t.allowed) << "at " << engine::format_date_time(world.clock().now());
    EXPECT_EQ(tools.shangci.value_or(""), t.lock);
  }
  EXPECT_EQ(&GameTools::instances(), &tools);
}

TEST(GameTools, DrawsAreHalfOpen) {
  TestWorld world;
  GameTools& tools = GameTools::instances();
  std::set<int> low, ranged;
  for (int i = 0; i < 500; ++i) {
    low.insert(tools.getRands(5));
    ranged.insert(tools.getRands(0, 7));
  }
  EXPECT_EQ(low, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ranged, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(tools.getRands(3, 4), 3);
}

TEST(GameTools, ClearZijiDestroysEveryChildAndNothingElse) {
  TestWorld world;
  engine::GameObject& list = world.scene().create("list");
  for (int i = 0; i < 4; ++i) world.scene().create("row", &list);
  engine::GameObject& other = world.scene().create("other");
  GameTools::instances().clearZiji(list);
  world.step();
  EXPECT_EQ(list.child_count(), 0u);
  EXPECT_FALSE(list.is_destroyed());
  EXPECT_FALSE(other.is_destroyed());
}

TEST(ToolControler, TheCryptographicIntegerScalesExactly) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t n;
    int maxNumber;
    int expected;
  };
  const Case cases[] = {
      {0, 6, 0},
      {kMax, 6, 7},
      {-kMax, 6, 7},  // f exactly 1: the one way to get max + 1
      {kMax - 1, 6, 6},
      {kMax / 2, 6, 3},
      {12345, 0, 0},
      // 2^63 − 1 is a multiple of 7: one step below 3/7 must not round up to 3.
      {kMax / 7 * 3, 6, 3},
      {kMax / 7 * 3 - 1, 6, 2},
      {-(kMax / 7 * 3 - 1), 6, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolControler::ScaleRNG(c.n, c.maxNumber), c.expected) << c.n;

  TestWorld world;
  std::array<int, 7> hits{};
  constexpr int kDraws = 7000;
  for (int i = 0; i < kDraws; ++i) {
    int v = ToolControler::GetInstance().GetRNGRandom(6);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 6);
    ++hits[v];
  }
  for (int h : hits) EXPECT_NEAR(h, kDraws / 7, 200);
}

}  // namespace
