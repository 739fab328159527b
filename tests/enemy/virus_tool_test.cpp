// The virus tables: bands at their boundaries, split arithmetic, reward odds, number texts.
#include "enemy/virus_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace splitfire {
namespace {

// Pins the static tables and small helpers of VirusTool to literal values, so a change to a table
// has to be made here as well. Helpers that draw at random get an engine::Random with a fixed
// seed; their results are either held between bounds or gathered in a set and compared with the
// expected choices. HandbookTest hangs a recorder on VirusTool's static state and takes it off
// again after each test. The closing test covers the conversions between enum values and names.
TEST(VirusToolTest, ScaleBySplitLevel) {
  const struct {
    int splitLevel;
    float scale;
  } cases[] = {{0, 0.5f}, {1, 0.7f}, {2, 0.85f}, {3, 1.1f}, {4, 2.0f}, {5, 1.0f}, {7, 1.0f}, {-1, 1.0f}};
  // Only 0 to 4 have a scale of their own; anything else, negative included, falls back to the
  // neutral factor 1, never to 0.
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(VirusTool::GetScaleByLevel(c.splitLevel), c.scale) << c.splitLevel;
}

// In a section x is the lower and y the upper end, both as a share of the base health; level 0 is
// the toughest band and 8 the weakest.
TEST(VirusToolTest, HealthBandsTileTheBaseHealthDownwards) {
  // Each band starts where the next tougher one ends, so a wounded virus never skips a colour.
  EXPECT_FLOAT_EQ(VirusTool::GetSectionByVirusLevel(0).y, 1.0f);
  for (int c = 1; c <= 8; ++c) {
    EXPECT_FLOAT_EQ(VirusTool::GetSectionByVirusLevel(c).y, VirusTool::GetSectionByVirusLevel(c - 1).x) << c;
  }
  // Because the loop ties neighbours together, each low end pinned here also fixes a top: 0.3 for
  // level 3 is where level 4 begins.
  EXPECT_FLOAT_EQ(VirusTool::GetSectionByVirusLevel(0).x, 0.5f);
  EXPECT_FLOAT_EQ(VirusTool::GetSectionByVirusLevel(3).x, 0.3f);
  EXPECT_FLOAT_EQ(VirusTool::GetSectionByVirusLevel(7).x, 0.05f);
  EXPECT_FLOAT_EQ(VirusTool::GetSectionByVirusLevel(8).x, 0.01f);
  // Outside 0 to 8 the pair is zero, which fits the birth health of 0 that the next but one test
  // expects for colour 9.
  for (int c : {-1, 9}) EXPECT_EQ(VirusTool::GetSectionByVirusLevel(c), engine::Vec2(0.0f, 0.0f)) << c;
}

TEST(VirusToolTest, BaseHealthByKindAndLevel) {
  const struct {
    const char* name;
    int level;
    int base;
  } cases[] = {
      {"NormalVirus", 1, 110},   {"NormalVirus", 3, 190},       {"RegenerativeVirus", 4, 132},
      {"SlowDownVirus", 2, 112}, {"ThreePointsVirus", 10, 900}, {"DartVirus", 1, 108},
      {"Boss", 5, 2050},
  };
  // The growth per level is not one fixed step: NormalVirus has 110, then 140 at level 2 (see the
  // colour test by name), then 190.
  for (const auto& c : cases) EXPECT_EQ(VirusTool::GetVirusBaseHealth(c.name, c.level), c.base) << c.name;
  // Names match case-sensitively, and an unknown one yields nullopt, not 0.
  EXPECT_EQ(VirusTool::GetVirusBaseHealth("boss", 1), std::nullopt);
  EXPECT_EQ(VirusTool::GetVirusBaseHealth("", 1), std::nullopt);
}

// The limits are the band ends times the base health, cut to whole numbers: base 110 at colour 8
// gives 1.1 and 5.5, so 1 to 5; Boss at 2050 and colour 1 gives 820 to 1025.
TEST(VirusToolTest, BirthHealthStaysInsideItsBand) {
  const struct {
    const char* name;
    int level;
    int colorLevel;
    int low;
    int high;
  } cases[] = {
      {"NormalVirus", 1, 8, 1, 5}, {"NormalVirus", 1, 4, 27, 33}, {"NormalVirus", 1, 0, 55, 110},
      {"FastVirus", 3, 7, 6, 20},  {"Boss", 5, 1, 820, 1025},     {"NormalVirus", 1, 9, 0, 0},
  };
  engine::Random random(7);
  for (const auto& c : cases) {
    // The extremes start swapped so that draws pull them apart. The checks below are outer limits
    // only; neither end has to be drawn.
    int seenLow = c.high, seenHigh = c.low;
    for (int i = 0; i < 2000; ++i) {
      const int health = VirusTool::GetVirusHealthByColorLevel(c.name, c.level, c.colorLevel, random);
      seenLow = std::min(seenLow, health);
      seenHigh = std::max(seenHigh, health);
    }
    EXPECT_GE(seenLow, c.low) << c.name << " colour " << c.colorLevel;
    EXPECT_LE(seenHigh, c.high) << c.name << " colour " << c.colorLevel;
  }
}

struct RecordingHandbook : VirusHandbookRecorder {
  std::vector<std::string> names;
  std::vector<VirusHandbookEntry> entries;
  // The name arrives as a view, so it is copied into a string that outlives the call.
  void jiluBingduName(std::string_view virusName) override { names.emplace_back(virusName); }
  void jiluBingdu(const VirusHandbookEntry& entry) override { entries.push_back(entry); }
};

class HandbookTest : public ::testing::Test {
 protected:
  void SetUp() override { VirusTool::SetHandbookRecorder(&handbook); }
  // The recorder is a raw pointer to a member of this fixture. Left installed, it would dangle for
  // any later test that draws a birth health.
  void TearDown() override { VirusTool::SetHandbookRecorder(nullptr); }
  RecordingHandbook handbook;
  engine::Random random{3};
};

// Drawing a birth health is what triggers the recording; the drawn number itself plays no part
// here, so the seed is irrelevant.
TEST_F(HandbookTest, KnownKindIsRecordedWithItsPage) {
  VirusTool::GetVirusHealthByColorLevel("DefendingVirus", 2, 3, random);
  ASSERT_EQ(handbook.names, std::vector<std::string>{"DefendingVirus"});
  // This must be an ASSERT, since the next line indexes the first entry.
  ASSERT_EQ(handbook.entries.size(), 1u);
  const VirusHandbookEntry& entry = handbook.entries[0];
  EXPECT_EQ(entry.id, 9);
  EXPECT_TRUE(entry.isjiesuo);
  EXPECT_EQ(entry.zhuanshi, 10);
  EXPECT_EQ(entry.bingduName, "防御病毒");
  EXPECT_EQ(entry.max, 1);
  EXPECT_EQ(entry.curr, 0);
  EXPECT_EQ(entry.texing, "会防御的病毒");
}

TEST_F(HandbookTest, BossHasTheLastPage) {
  VirusTool::GetVirusHealthByColorLevel("Boss", 5, 1, random);
  ASSERT_EQ(handbook.entries.size(), 1u);
  EXPECT_EQ(handbook.entries[0].id, 16);
  EXPECT_EQ(handbook.entries[0].bingduName, "Boss");
}

// The two callbacks part ways here: every name asked for is reported, even the empty one, but an
// entry follows only when the kind is known.
TEST_F(HandbookTest, UnknownNameIsSeenButGetsNoPageAndNoHealth) {
  EXPECT_EQ(VirusTool::GetVirusHealthByColorLevel("GhostVirus", 1, 0, random), 0);
  EXPECT_EQ(VirusTool::GetVirusHealthByColorLevel("", 1, 0, random), 0);
  EXPECT_EQ(handbook.names, (std::vector<std::string>{"GhostVirus", ""}));
  EXPECT_TRUE(handbook.entries.empty());
}

TEST(VirusToolTest, EveryKindHasAHandbookPageOfItsOwn) {
  std::set<int> ids;
  // Values start at 1 because VirusName{} is 0 and has no name.
  for (int value = 1; value <= kVirusKindCount; ++value) {
    const VirusKindRow* row = VirusTool::FindVirusKind(ToString(static_cast<VirusName>(value)));
    ASSERT_NE(row, nullptr) << value;
    EXPECT_FALSE(row->handbookName.empty());
    ids.insert(row->handbookId);
  }
  // Two kinds sharing a page would collapse into one set member. The highest id is 15, which
  // leaves 16 to the boss.
  EXPECT_EQ(ids.size(), 16u);
  EXPECT_EQ(*ids.rbegin(), 15);
}

// The level is the first one, counted from 0, whose threshold the health reaches; below all eight
// it is 8. With total 110, 54.9 misses 55 but reaches 44, so it is 1. Health above the total also
// gives 8 and is not clamped to the top band.
TEST(VirusToolTest, ColorLevelOfHealthAtEveryThreshold) {
  // Base 110: thresholds 55, 44, 38 (38.5 truncated), 33, 27 (27.5), 22, 16 (16.5), 5 (5.5).
  const struct {
    int total;
    float health;
    int colorLevel;
  } cases[] = {
      {110, 111.0f, 8},
      {110, 110.0f, 0},
      {110, 55.0f, 0},
      {110, 54.9f, 1},
      {110, 44.0f, 1},
      {110, 43.9f, 2},
      {110, 38.0f, 2},
      {110, 37.9f, 3},
      {110, 33.0f, 3},
      {110, 32.9f, 4},
      {110, 27.0f, 4},
      {110, 26.9f, 5},
      {110, 22.0f, 5},
      {110, 21.9f, 6},
      {110, 16.0f, 6},
      {110, 15.9f, 7},
      {110, 5.0f, 7},
      {110, 4.9f, 8},
      {110, 0.0f, 8},
      {110, -3.0f, 8},
      // 100 x 0.35 is 35 exactly, not 34.99...
      {100, 35.0f, 2},
      {100, 34.9f, 3},
      // Thresholds that coincide leave the tougher band in charge: 10 -> 5, 4, 3, 3, 2, 2, 1, 0.
      {10, 3.0f, 2},
      {10, 2.0f, 4},
      {10, 0.0f, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VirusTool::GetVirusColorLevel(c.total, c.health), c.colorLevel) << c.total << " / " << c.health;
  }
}

TEST(VirusToolTest, ColorLevelByNameUsesTheBaseOfTheGameLevel) {
  EXPECT_EQ(VirusTool::GetVirusColorLevel("NormalVirus", 1, 55.0f), 0);
  EXPECT_EQ(VirusTool::GetVirusColorLevel("NormalVirus", 2, 55.0f), 2);  // base 140: t(0.4) = 56
  EXPECT_EQ(VirusTool::GetVirusColorLevel("Boss", 1, 1000.0f), 8);
  // A name without a base health ends at 8, the same answer as for the weakest band.
  EXPECT_EQ(VirusTool::GetVirusColorLevel("", 1, 50.0f), 8);
  EXPECT_EQ(VirusTool::GetVirusColorLevel("GhostVirus", 1, 50.0f), 8);
}

// The choices are not a plain "same or up to two weaker": 0 never repeats itself, 6 stops at 7,
// and only 7, 8 and out-of-range input can give 8.
TEST(VirusToolTest, ChildColorsAreEqualOrWeaker) {
  const struct {
    int lastLevel;
    std::set<int> choices;
  } cases[] = {
      {0, {1, 2}}, {1, {1, 2, 3}}, {2, {2, 3, 4}}, {3, {3, 4, 5}}, {4, {4, 5, 6}}, {5, {5, 6, 7}},
      {6, {6, 7}}, {7, {7, 8}},    {8, {8}},       {9, {8}},       {-1, {8}},
  };
  engine::Random random(11);
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(VirusTool::GetColorLevel(c.lastLevel, random));
    // Set equality fails both on a stray colour and on a choice that 300 draws never produced.
    EXPECT_EQ(seen, c.choices) << c.lastLevel;
  }
}

TEST(VirusToolTest, SplitCountsFollowTheChildrenPerSplit) {
  // One virus of size s leaves c children of size s - 1, each of which splits on down.
  const struct {
    VirusName name;
    int children;
  } kinds[] = {{VirusName::NormalVirus, 2}, {VirusName::DartVirus, 2}, {VirusName::ThreePointsVirus, 3}};
  for (const auto& k : kinds) {
    EXPECT_EQ(VirusTool::GetSplit(0, k.name), 0);
    for (int s = 1; s <= 4; ++s) {
      // The virus itself is not counted, only its descendants: two-way sizes 1 to 4 give 2, 6, 14,
      // 30 and three-way ones 3, 12, 39, 120.
      EXPECT_EQ(VirusTool::GetSplit(s, k.name), k.children * (1 + VirusTool::GetSplit(s - 1, k.name)))
          << ToString(k.name) << " " << s;
    }
    // Past size 4 the recurrence stops and the answer is 0, not 62.
    EXPECT_EQ(VirusTool::GetSplit(5, k.name), 0);
    EXPECT_EQ(VirusTool::GetSplit(-1, k.name), 0);
  }
  EXPECT_EQ(VirusTool::GetSplit(4, VirusName::NormalVirus), 30);
  EXPECT_EQ(VirusTool::GetSplit(4, VirusName::ThreePointsVirus), 120);
}

TEST(VirusToolTest, ChildSplitTable) {
  // Indexed by split size. These numbers do not follow GetSplit's recurrence, so they are spelled
  // out.
  const int twoWay[] = {1, 3, 4, 4, 4};
  const int threeWay[] = {1, 4, 5, 10, 20};
  for (int s = 0; s <= 4; ++s) {
    EXPECT_EQ(VirusTool::GetChildSplit(s, VirusName::CureVirus), twoWay[s]) << s;
    EXPECT_EQ(VirusTool::GetChildSplit(s, VirusName::ThreePointsVirus), threeWay[s]) << s;
  }
  EXPECT_EQ(VirusTool::GetChildSplit(5, VirusName::CureVirus), 0);
  EXPECT_EQ(VirusTool::GetChildSplit(-1, VirusName::ThreePointsVirus), 0);
}

// The expected range is 2 to 5 coins times the level, so level 3 pays 6 to 15; a result of 0 means
// no payment.
TEST(VirusToolTest, KillPaysSevenTimesInTenWithinTheLevelRange) {
  engine::Random random(5);
  const struct {
    int level;
    int low;
    int high;
  } cases[] = {{1, 2, 5}, {3, 6, 15}, {20, 40, 100}};
  for (const auto& c : cases) {
    // Being constexpr lets double{kKills} compile without a narrowing error. At this count the
    // share's standard deviation is about 0.003, far inside the 0.02 allowed.
    constexpr int kKills = 20000;
    int paid = 0;
    std::set<int> amounts;
    for (int i = 0; i < kKills; ++i) {
      const int coins = VirusTool::GetVirusDeathCoin(c.level, random);
      if (coins == 0) continue;
      ++paid;
      amounts.insert(coins);
    }
    EXPECT_NEAR(paid / double{kKills}, 0.7, 0.02) << c.level;
    // The set is ordered, so its ends are the smallest and largest payment, and both limits must
    // really have been drawn.
    EXPECT_EQ(*amounts.begin(), c.low) << c.level;
    EXPECT_EQ(*amounts.rbegin(), c.high) << c.level;
  }
}

TEST(VirusToolTest, CompactNumberText) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-1500, "-1500"},
      {999, "999"},
      {1000, "1000"},
      {1001, "1.0K"},
      {1500, "1.5K"},
      {1050, "1.1K"},  // halves round up
      {1049, "1.0K"},
      {12345, "12.3K"},
      {999949, "999.9K"},
      {999999, "1000.0K"},
      {1000000, "1.0M"},
      {2345678, "2.3M"},
      {999999999, "1000.0M"},
      {1000000000, "1000000000"},
      {1500000000, "1.5B"},
  };
  // The unit is picked before rounding, which is why 999999 reads 1000.0K. Exactly 1000 and
  // exactly a billion stay in full while a million is shortened, and negatives are never
  // shortened.
  for (const auto& c : cases) EXPECT_EQ(VirusTool::GetStrByIntger(c.value), c.text) << c.value;
}

TEST(VirusToolTest, BesselPointBlendsTheThreePoints) {
  const engine::Vec2 start{0, 0}, end{4, 0}, mid{2, 4};
  EXPECT_EQ(VirusTool::GetBesselPoint(start, end, mid, 0.0f), start);
  EXPECT_EQ(VirusTool::GetBesselPoint(start, end, mid, 1.0f), end);
  // The middle point comes last in the arguments and pulls with weight 2t(1-t): at 0.5 that is a
  // quarter of each end plus half of mid, so y is 0.5 x 4 = 2.
  const engine::Vec2 half = VirusTool::GetBesselPoint(start, end, mid, 0.5f);
  EXPECT_FLOAT_EQ(half.x, 2.0f);
  EXPECT_FLOAT_EQ(half.y, 2.0f);
}

TEST(VirusToolTest, RandomAnglesFitOrNothing) {
  engine::Random random(9);
  // Four gaps of 100 need 400 degrees, more than a circle holds.
  EXPECT_EQ(VirusTool::GetRandomAngles(4, 100.0f, random), std::nullopt);

  // Four times 90 uses up the whole circle, so the gaps are forced and only the starting angle is
  // left to chance.
  const auto exact = VirusTool::GetRandomAngles(4, 90.0f, random);
  ASSERT_TRUE(exact.has_value());
  ASSERT_EQ(exact->size(), 4u);
  EXPECT_LE((*exact)[0], 90.0f);
  for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ((*exact)[i] - (*exact)[i - 1], 90.0f);

  for (int run = 0; run < 200; ++run) {
    const auto angles = VirusTool::GetRandomAngles(4, 30.0f, random);
    ASSERT_TRUE(angles.has_value());
    ASSERT_EQ(angles->size(), 4u);
    EXPECT_GE((*angles)[0], 0.0f);
    EXPECT_LE((*angles)[0], 90.0f);
    for (int i = 1; i < 4; ++i) {
      const float gap = (*angles)[i] - (*angles)[i - 1];
      EXPECT_GE(gap, 30.0f - 1e-4f);
      // No gap exceeds an even share, 360 / 4 = 90; the small margin absorbs float rounding in the
      // subtraction.
      EXPECT_LE(gap, 90.0f + 1e-4f);
    }
  }
  // Asking for no angles succeeds with an empty list, unlike the nullopt of a request that cannot
  // fit.
  EXPECT_EQ(VirusTool::GetRandomAngles(0, 30.0f, random), std::vector<float>{});
}

TEST(VirusToolTest, ReshuffleIsASeededPermutationReachingEveryOrder) {
  const std::vector<int> original = {1, 2, 3, 4, 5, 6, 7, 8};
  engine::Random a(42), b(42);
  std::vector<int> first = original, second = original;
  VirusTool::Reshuffle(first, a);
  VirusTool::Reshuffle(second, b);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));

  std::set<std::vector<int>> orders;
  engine::Random random(1);
  for (int i = 0; i < 600; ++i) {
    // A fresh list on each run makes every order the result of a single shuffle, not of shuffles
    // piled up.
    std::vector<int> three = {1, 2, 3};
    VirusTool::Reshuffle(three, random);
    orders.insert(three);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST(VirusTypesTest, NamesConvertBothWays) {
  for (int value = 1; value <= kVirusKindCount; ++value) {
    const auto name = static_cast<VirusName>(value);
    EXPECT_EQ(VirusNameFromString(ToString(name)), name) << value;
  }
  EXPECT_EQ(ToString(VirusName::ThreePointsVirus), "ThreePointsVirus");
  EXPECT_EQ(ToString(VirusName{}), "");
  // Boss has health and a handbook page in VirusTool but is no VirusName, so code converting names
  // must handle it apart.
  EXPECT_EQ(VirusNameFromString("Boss"), std::nullopt);
  EXPECT_EQ(VirusNameFromString("normalvirus"), std::nullopt);
  EXPECT_EQ(ToString(VirusEnum::普通病毒), "普通病毒");
  EXPECT_EQ(ToString(VirusEnum::飞镖病毒), "飞镖病毒");
  EXPECT_EQ(ToString(static_cast<VirusEnum>(15)), "");
}

}  // namespace
}  // namespace splitfire
