// The run data: what Load gives, the coin rules and their edges.
#include "flow/virus_game_data_adapter.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/log.h"

namespace {

using A = VirusGameDataAdapter;

// Starts each test from the values that Load() gives and ends it with Unload(). The run data are
// reached through static calls, so without this a level or coin count set in one test would still
// be there in the next.
class RunData : public ::testing::Test {
 protected:
  RunData() { A::Load(); }
  ~RunData() override { A::Unload(); }
};

TEST_F(RunData, LoadGivesLevelOneNoCoinsAndDifficult) {
  A::setLevel(9);
  A::setCoin(500);
  A::AddLevelCoin(30);
  A::CurDifficultLevel = DifficultLevel::General;
  A::Load();
  EXPECT_EQ(A::GetLevel(), 1);
  EXPECT_EQ(A::GetTotalCoin(), 0);
  EXPECT_EQ(A::GetCurLevelCoin(), 0);
  EXPECT_EQ(A::CurDifficultLevel, DifficultLevel::Difficult);
}

TEST_F(RunData, LevelAndCoinsOfOneSettlement) {
  A::setLevel(4);
  A::AddLevel();
  EXPECT_EQ(A::GetLevel(), 5);

  A::setCoin(700);
  A::AddLevelCoin(120);
  A::AddLevelCoin(-20);  // no clamping
  EXPECT_EQ(A::GetCurLevelCoin(), 100);
  A::AddTotalCoin(A::GetCurLevelCoin());
  A::ResetLevelCoin();
  EXPECT_EQ(A::GetCurLevelCoin(), 0);
  EXPECT_EQ(A::GetTotalCoin(), 800);

  A::AddLevelCoin(-5);
  EXPECT_EQ(A::GetCurLevelCoin(), -5);
}

// The subtraction is applied only if its result is above zero; otherwise the total stays as it
// was. So 1000 - 1000 leaves 1000, while -10 - (-20) gives 10 and is taken. INT_MAX - (-1) wraps
// to INT_MIN, which is not positive, so that total stays too.
TEST_F(RunData, MinusTotalCoinOnlyWhenSomethingIsLeft) {
  struct Case {
    int total, value, left;
  } cases[] = {
      {1000, 1000, 1000}, {1001, 1000, 1}, {999, 1000, 999},       {0, 0, 0},
      {5, 0, 5},          {5, -3, 8},      {INT_MAX, -1, INT_MAX}, {-10, -20, 10},
  };
  for (const auto& c : cases) {
    A::setCoin(c.total);
    A::MinusTotalCoin(c.value);
    EXPECT_EQ(A::GetTotalCoin(), c.left) << c.total << " - " << c.value;
  }
}

TEST_F(RunData, CountersWrapLikeThirtyTwoBitIntegers) {
  A::setCoin(INT_MAX);
  A::AddTotalCoin(1);
  EXPECT_EQ(A::GetTotalCoin(), INT_MIN);
  // The level counter starts at 0, so this brings it to INT_MIN exactly, and one more step down
  // wraps to INT_MAX.
  A::AddLevelCoin(INT_MIN);
  A::AddLevelCoin(-1);
  EXPECT_EQ(A::GetCurLevelCoin(), INT_MAX);
}

// Written without the RunData fixture, whose constructor would call Load().
TEST(RunDataBeforeLoad, UseBeforeLoadIsReportedOnceAndWorks) {
  A::Unload();
  int warnings = 0;
  engine::ScopedLogCapture capture([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning && line.find("before Load") != std::string_view::npos) ++warnings;
  });
  EXPECT_FALSE(A::IsLoaded());
  EXPECT_EQ(A::GetLevel(), 1);
  A::AddLevelCoin(3);
  EXPECT_EQ(A::GetCurLevelCoin(), 3);
  EXPECT_EQ(warnings, 1);
  A::Unload();
}

}  // namespace
