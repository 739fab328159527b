// The level plan: sizes, kinds, colours and boss entries across the level range, and that a seed
// reproduces it.
#include "waves/wave_virus_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "enemy/virus_tool.h"

namespace splitfire {
namespace {

// The adapter keeps its plan and boss memory in static state shared by the whole test binary, so
// it is reset on both sides of each test. Within one test that state carries over from one Load to
// the next unless Reset is called.
class WavePlanTest : public ::testing::Test {
 protected:
  void SetUp() override { WaveVirusDataAdapter::Reset(); }
  void TearDown() override { WaveVirusDataAdapter::Reset(); }

  // The planned viruses, without the boss entry of a boss level.
  static std::vector<WaveVirusItem> PlannedItems() {
    const WaveVirusData& plan = WaveVirusDataAdapter::Plan();
    std::vector<WaveVirusItem> items;
    for (const auto& list : plan.Data) items.insert(items.end(), list.begin(), list.end());
    // Joining the lists in order puts the head of the second list, where the boss sits, at index
    // Data[0].size(): 39 for a boss level.
    if (plan.HasBoss) items.erase(items.begin() + plan.Data[0].size());
    return items;
  }

  static std::vector<float> Weights(const ChanceRoll& roll) {
    std::vector<float> weights;
    for (const auto& p : roll.list) weights.push_back(p.rarity);
    return weights;
  }

  // GoogleTest builds a new fixture for every test, so each one starts from this seed whatever ran
  // before it.
  engine::Random random{2024};
};

// Four sizes of twenty make 80 planned viruses, split 39 and 41 between the two lists. A boss
// level adds its boss to the second list, giving 42.
TEST_F(WavePlanTest, EveryLevelPlansTwentyOfEachSmallerSizeAndSpawnsThirtyNine) {
  for (int level : {1, 2, 3, 4, 5, 6, 12, 25, 50, 69, 70, 71, 75, 100}) {
    const int remaining = WaveVirusDataAdapter::Load(level, random);
    const WaveVirusData& plan = WaveVirusDataAdapter::Plan();
    const bool bossLevel = level % 5 == 0;
    EXPECT_EQ(plan.HasBoss, bossLevel) << level;
    EXPECT_EQ(WaveVirusDataAdapter::IsShowBoss(), bossLevel) << level;
    ASSERT_EQ(plan.Data.size(), 2u) << level;
    EXPECT_EQ(plan.Data[0].size(), 39u) << level;
    EXPECT_EQ(plan.Data[1].size(), bossLevel ? 42u : 41u) << level;
    // Comparing addresses checks that the first list itself is handed out, not an equal copy.
    EXPECT_EQ(&WaveVirusDataAdapter::GetWaveVirus(), &plan.Data[0]);
    EXPECT_EQ(plan.Cache, (std::map<SplitLevel, int>{{SplitLevel::Level1, 20},
                                                     {SplitLevel::Level2, 20},
                                                     {SplitLevel::Level3, 20},
                                                     {SplitLevel::Level4, 20}}));

    std::map<SplitLevel, int> sizes;
    int expectedRemaining = 0;
    const std::vector<VirusName>& allowed = WaveVirusDataAdapter::VirusNames();
    for (const WaveVirusItem& item : PlannedItems()) {
      ++sizes[item.SplitLevel];
      // Load's return value is rebuilt here as the sum of GetChildSplit over all planned viruses.
      // The boss is added separately below, because PlannedItems leaves it out.
      expectedRemaining += VirusTool::GetChildSplit(static_cast<int>(item.SplitLevel), item.VirusName);
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), item.VirusName), allowed.end()) << level;
      EXPECT_GE(static_cast<int>(item.ColorLevel), 0);
      EXPECT_LE(static_cast<int>(item.ColorLevel), 8);
    }
    // The boss would show up here as an extra Level5 key, which the plan's Cache does not hold.
    EXPECT_EQ(sizes, plan.Cache) << level;
    if (bossLevel) {
      expectedRemaining +=
          VirusTool::GetChildSplit(static_cast<int>(SplitLevel::Level5), WaveVirusDataAdapter::CurBossName());
    }
    EXPECT_EQ(remaining, expectedRemaining) << level;
    EXPECT_EQ(WaveVirusDataAdapter::WaveIndex, 0);
    EXPECT_TRUE(WaveVirusDataAdapter::IsNextWave);
  }
}

TEST_F(WavePlanTest, FirstLevelsAreWeakNormalViruses) {
  for (int level : {1, 2}) {
    WaveVirusDataAdapter::Load(level, random);
    for (const WaveVirusItem& item : PlannedItems())
      EXPECT_EQ(item.VirusName, VirusName::NormalVirus) << level;
  }
  // Level 1 gives the first five colours weight 0, as ColorWeightsByLevel shows, so the drawn
  // colours start at index 5.
  WaveVirusDataAdapter::Load(1, random);
  for (const WaveVirusItem& item : PlannedItems()) EXPECT_GE(static_cast<int>(item.ColorLevel), 5);
}

// Levels 1 and 2 have one kind; from level 3 the listed counts follow 2 + (level - 1) / 5 in whole
// numbers. Level 11 gives 2 + 2 = 4 and level 65 gives 2 + 12 = 14.
TEST_F(WavePlanTest, KindsGrowByOneEveryFiveLevels) {
  const struct {
    int level;
    int kinds;
  } cases[] = {{1, 1},  {2, 1},  {3, 2},   {5, 2},   {6, 3},  {10, 3},
               {11, 4}, {26, 7}, {65, 14}, {66, 15}, {70, 15}};
  for (const auto& c : cases) {
    WaveVirusDataAdapter::Load(c.level, random);
    const std::vector<VirusName>& names = WaveVirusDataAdapter::VirusNames();
    // Stops the test on a wrong count, since the loop below indexes names up to the expected one.
    // Up to level 70 the kinds are the enum values from 1 upwards, in order.
    ASSERT_EQ(static_cast<int>(names.size()), c.kinds) << c.level;
    for (int i = 0; i < c.kinds; ++i) EXPECT_EQ(static_cast<int>(names[i]), i + 1) << c.level;
  }
}

TEST_F(WavePlanTest, EdgeKindsWeighFourTimesTheInnerOnes) {
  WaveVirusDataAdapter::Load(12, random);
  EXPECT_EQ(WaveVirusDataAdapter::VirusNames(),
            (std::vector<VirusName>{VirusName::NormalVirus, VirusName::FastVirus, VirusName::CureVirus,
                                    VirusName::CollisionVirus}));
  EXPECT_EQ(Weights(WaveVirusDataAdapter::NameRoll()), (std::vector<float>{20, 5, 5, 20}));
  // With a single kind, the first and last entry are the same one, and it gets the edge weight of
  // 20 once.
  WaveVirusDataAdapter::Load(1, random);
  EXPECT_EQ(Weights(WaveVirusDataAdapter::NameRoll()), std::vector<float>{20});
}

TEST_F(WavePlanTest, ColorWeightsByLevel) {
  // The rows for 11 and 100 equal the level 6 row plus 5 times the level: 20 + 55 = 75 and 20 +
  // 500 = 520 for the first colour. The growing shared part evens out the odds between colours.
  // Level 0 has no weights at all.
  const struct {
    int level;
    std::vector<float> weights;
  } cases[] = {
      {0, {}},
      {1, {0, 0, 0, 0, 0, 20, 30, 40, 100}},
      {2, {10, 10, 10, 10, 10, 30, 60, 60, 80}},
      {5, {10, 10, 10, 10, 10, 30, 60, 60, 80}},
      {6, {20, 20, 20, 20, 20, 30, 50, 50, 80}},
      {10, {20, 20, 20, 20, 20, 30, 50, 50, 80}},
      {11, {75, 75, 75, 75, 75, 85, 105, 105, 135}},
      {100, {520, 520, 520, 520, 520, 530, 550, 550, 580}},
  };
  for (const auto& c : cases) {
    WaveVirusDataAdapter::Load(c.level, random);
    EXPECT_EQ(Weights(WaveVirusDataAdapter::ColorRoll()), c.weights) << c.level;
  }
}

TEST_F(WavePlanTest, AfterLevelSeventyTheLatestBossKindComesLastAndSwallowersStayOut) {
  // Level 70 has to be loaded first: it records DartVirus as the latest boss, and level 71 relies
  // on that memory to put it last.
  WaveVirusDataAdapter::Load(70, random);
  EXPECT_EQ(WaveVirusDataAdapter::CurBossName(), VirusName::DartVirus);
  EXPECT_EQ(WaveVirusDataAdapter::LastBossName(), VirusName::DartVirus);

  WaveVirusDataAdapter::Load(71, random);
  const std::vector<VirusName>& names = WaveVirusDataAdapter::VirusNames();
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names.back(), VirusName::DartVirus);
  EXPECT_EQ(std::count(names.begin(), names.end(), VirusName::SwallowVirus), 0);
  // Index 14 is the last of the 15 names, so the latest boss kind also gets the edge weight.
  EXPECT_EQ(WaveVirusDataAdapter::NameRoll().list[14].rarity, 20.0f);
  for (const WaveVirusItem& item : PlannedItems()) EXPECT_NE(item.VirusName, VirusName::SwallowVirus);

  // A drawn boss kind leaves its place in value order for the end of the list, from its own level on.
  VirusName boss{};
  // The boss of level 75 is drawn, so the expectations branch on the result. It is kept in a
  // variable for level 76, which has no boss of its own but must still place that kind last.
  for (int level : {75, 76}) {
    WaveVirusDataAdapter::Load(level, random);
    if (level == 75) boss = WaveVirusDataAdapter::CurBossName();
    const std::vector<VirusName>& later = WaveVirusDataAdapter::VirusNames();
    if (boss == VirusName::SwallowVirus) {
      EXPECT_EQ(std::count(later.begin(), later.end(), boss), 0) << level;
    } else {
      EXPECT_EQ(std::count(later.begin(), later.end(), boss), 1) << level;
      EXPECT_EQ(later.back(), boss) << level;
    }
    // DartVirus loses the last place to a newer boss but stays in the list.
    EXPECT_NE(std::find(later.begin(), later.end(), VirusName::DartVirus), later.end()) << level;
  }
}

// At levels 5 and 10 the boss is the kind that joins the ordinary ones one level later: CureVirus
// is third and level 6 is the first with three kinds, CollisionVirus is fourth and level 11 the
// first with four.
TEST_F(WavePlanTest, BossLevelsPutTheBossAtTheHeadOfTheSecondList) {
  const struct {
    int level;
    VirusName boss;
  } cases[] = {{5, VirusName::CureVirus},
               {10, VirusName::CollisionVirus},
               {50, VirusName::ThreePointsVirus},
               {65, VirusName::DefendingVirus}};
  for (const auto& c : cases) {
    WaveVirusDataAdapter::Load(c.level, random);
    const WaveVirusItem head = WaveVirusDataAdapter::Plan().Data[1].front();
    EXPECT_EQ(head, (WaveVirusItem{c.boss, SplitLevel::Level5, ColorLevel::Level0})) << c.level;
    // The first list is the one handed out right after Load, so the boss must not appear in it.
    for (const WaveVirusItem& item : WaveVirusDataAdapter::GetWaveVirus()) {
      EXPECT_NE(item.SplitLevel, SplitLevel::Level5) << c.level;
    }
  }
  // Fixed bosses before 70 leave the distance rule's memory alone.
  EXPECT_EQ(WaveVirusDataAdapter::LastBossName(), VirusName{});
}

// Each call both draws a boss and remembers it for the next call, so the levels must run in
// sequence. Drawn values lie in 2 to 15 and differ from the previous one by at least 6: after 8,
// only 2, 14 and 15 remain. Starting previous at 0 matches the memory after Reset.
TEST_F(WavePlanTest, DrawnBossesKeepTheirDistance) {
  int previous = 0;
  for (int level = 75; level <= 75 + 5 * 200; level += 5) {
    const int boss = static_cast<int>(WaveVirusDataAdapter::GetBossVirusName(level, random));
    EXPECT_GE(boss, 2) << level;
    EXPECT_LE(boss, 15) << level;
    EXPECT_GE(std::abs(boss - previous), 6) << level;
    previous = boss;
  }
  // After the fixed level-70 boss (16) the next drawn one is 10 or below; after a start (0), 6 or above.
  for (int i = 0; i < 50; ++i) {
    // Called for its effect on the memory: it sets the last boss to 16 again, whatever the
    // previous pass left there.
    WaveVirusDataAdapter::GetBossVirusName(70, random);
    EXPECT_LE(static_cast<int>(WaveVirusDataAdapter::GetBossVirusName(80, random)), 10);
    WaveVirusDataAdapter::Reset();
    EXPECT_GE(static_cast<int>(WaveVirusDataAdapter::GetBossVirusName(80, random)), 6);
  }
}

TEST_F(WavePlanTest, SameSeedSamePlan) {
  engine::Random a(77), b(77), c(78);
  WaveVirusDataAdapter::Load(33, a);
  // This has to be a copy, because Plan() refers to the shared plan that the next Load replaces.
  const WaveVirusData first = WaveVirusDataAdapter::Plan();
  // Clears the boss memory and the old plan, so that the seed is the only thing that can differ
  // between the runs.
  WaveVirusDataAdapter::Reset();
  WaveVirusDataAdapter::Load(33, b);
  EXPECT_EQ(WaveVirusDataAdapter::Plan().Data, first.Data);
  WaveVirusDataAdapter::Reset();
  WaveVirusDataAdapter::Load(33, c);
  EXPECT_NE(WaveVirusDataAdapter::Plan().Data, first.Data);
}

TEST_F(WavePlanTest, NoPlanBeforeTheFirstLoad) {
  EXPECT_TRUE(WaveVirusDataAdapter::GetWaveVirus().empty());
  EXPECT_FALSE(WaveVirusDataAdapter::IsShowBoss());
}

}  // namespace
}  // namespace splitfire
