/*
 * Holds the tuning tables for viruses and answers questions about them by row search, by index or
 * with a small formula. A name is resolved to its row, the row and the game level give a base
 * health, and the colour bands then work both ways: a colour becomes a random health, and a health
 * becomes a colour again. Unknown names and split or colour levels out of range get a fallback
 * value. The one piece of mutable state is the registered recorder, which health rolls notify.
 */
#include "enemy/virus_tool.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>

namespace splitfire {
namespace {

// In handbook order; the boss is the last row and only some lookups include it.
constexpr std::array<VirusKindRow, 17> kVirusKinds = {{
    {"NormalVirus", 10, 100, 0, "普通病毒", "普通的病毒,比较容易消灭"},
    {"FastVirus", 4, 100, 1, "快速病毒", "能高速移动的敌人"},
    {"CureVirus", 4, 100, 2, "治疗病毒", "能时不时给病毒恢复血量"},
    {"CollisionVirus", 5, 100, 3, "碰撞病毒", "被击杀后可以分裂成多个其他病毒"},
    {"SlowDownVirus", 3, 100, 4, "减缓病毒", "可以使玩家速度变得缓慢"},
    {"RegenerativeVirus", 2, 100, 5, "再生病毒", "靠近，就会爆炸"},
    {"SwallowVirus", 6, 100, 6, "吞噬病毒", "恰饭恰饭"},
    {"ExplosiveVirus", 10, 100, 7, "爆炸病毒", "会追着玩家攻击"},
    {"AdsorptionVirus", 10, 100, 8, "吸附病毒", "不停地吐小病毒"},
    {"DefendingVirus", 6, 100, 9, "防御病毒", "会防御的病毒"},
    {"TrackingVirus", 10, 100, 10, "跟踪病毒", "会跟踪的病毒"},
    {"DartVirus", 8, 100, 11, "飞镖病毒", "分裂飞刀手里剑!!!"},
    {"LaunchVirus", 10, 100, 12, "发射病毒", "会发射的病毒"},
    {"VampireVirus", 5, 100, 13, "吸血病毒", "病毒可以自我保护"},
    {"ExpansionVirus", 10, 100, 14, "膨胀病毒", "这个病毒会膨胀！！！"},
    {"ThreePointsVirus", 8, 100, 15, "三连病毒", "疯狂三连的病毒"},
    {kBossTableName, 30, 1300, 16, "Boss", "这是一个强大的敌人！！！"},
}};

// Cuts off the last row by position, so a kind added after the boss would be hidden here and the
// boss let in.
constexpr std::span<const VirusKindRow> kKindsWithoutBoss{kVirusKinds.data(), kVirusKinds.size() - 1};

const VirusKindRow* FindIn(std::span<const VirusKindRow> rows, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const VirusKindRow& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Grows with the square of the level: NormalVirus at level 3 has 10 * 9 + 100 = 190.
constexpr int BaseHealth(const VirusKindRow& row, int level) {
  return row.healthFactor * level * level + row.healthOffset;
}

// By split level 0..4.
constexpr std::array<float, 5> kScaleBySplitLevel = {0.5f, 0.7f, 0.85f, 1.1f, 2.0f};

// Health bands in percent of the base health, by colour level. Kept in whole percents so that the
// colour thresholds below are exact integers, whatever the float rounding of 0.35 would say.
struct ColorBand {
  int lowPercent;
  int highPercent;
};
constexpr std::array<ColorBand, 9> kColorBands = {{
    {50, 100},
    {40, 50},
    {35, 40},
    {30, 35},
    {25, 30},
    {20, 25},
    {15, 20},
    {5, 15},
    {1, 5},
}};

// Colours a split child may take, by the parent's colour level; the last row has no draw.
struct ChildColors {
  // How many leading entries of choices are real; shorter rows are padded with zeros, and a zero
  // would read as Level0.
  int count;
  std::array<int, 3> choices;
};
constexpr std::array<ChildColors, 9> kChildColors = {{
    {2, {1, 2}},
    {3, {1, 2, 3}},
    {3, {2, 3, 4}},
    {3, {3, 4, 5}},
    {3, {4, 5, 6}},
    {3, {5, 6, 7}},
    {2, {6, 7}},
    {2, {7, 8}},
    {1, {8}},
}};

// By split level 0..4: two children per split, or three for the ThreePointsVirus.
struct SplitCounts {
  // Each entry is the branching factor times one more than the entry before: 2 * (2 + 1) = 6, or 3
  // * (3 + 1) = 12. The virus itself is not counted.
  std::array<int, 5> split;
  std::array<int, 5> childSplit;
};
constexpr SplitCounts kTwoWaySplit = {{0, 2, 6, 14, 30}, {1, 3, 4, 4, 4}};
constexpr SplitCounts kThreeWaySplit = {{0, 3, 12, 39, 120}, {1, 4, 5, 10, 20}};

const SplitCounts& SplitCountsOf(VirusName name) {
  return name == VirusName::ThreePointsVirus ? kThreeWaySplit : kTwoWaySplit;
}

// value / unit with one decimal, halves rounded up, in integers so that no float digit leaks in.
std::string OneDecimal(std::int64_t value, std::int64_t unit, char suffix) {
  // Adding half a tenth of the unit does the rounding: 1550 with unit 1000 gives 1600 / 100 = 16,
  // printed as 1.6, while 1549 gives 15. The value must not be negative, or the remainder below
  // would carry its own sign.
  const std::int64_t tenths = (value + unit / 20) / (unit / 10);
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%lld%c", static_cast<long long>(tenths / 10),
                static_cast<long long>(tenths % 10), suffix);
  return text;
}

}  // namespace

float VirusTool::GetScaleByLevel(int splitLevel) {
  if (splitLevel < 0 || splitLevel >= static_cast<int>(kScaleBySplitLevel.size())) return 1.0f;
  return kScaleBySplitLevel[splitLevel];
}

engine::Vec2 VirusTool::GetSectionByVirusLevel(int virusLevel) {
  if (virusLevel < 0 || virusLevel >= static_cast<int>(kColorBands.size())) return {0.0f, 0.0f};
  const ColorBand& band = kColorBands[virusLevel];
  return {band.lowPercent / 100.0f, band.highPercent / 100.0f};
}

std::span<const VirusKindRow> VirusTool::Kinds() { return kVirusKinds; }

const VirusKindRow* VirusTool::FindVirusKind(std::string_view virusName) {
  return FindIn(kVirusKinds, virusName);
}

std::optional<int> VirusTool::GetVirusBaseHealth(std::string_view virusName, int level) {
  const VirusKindRow* row = FindVirusKind(virusName);
  if (row == nullptr) return std::nullopt;
  return BaseHealth(*row, level);
}

int VirusTool::GetVirusHealthByColorLevel(std::string_view virusName, int level, int colorLevel,
                                          engine::Random& random) {
  if (handbookRecorder_ != nullptr) handbookRecorder_->jiluBingduName(virusName);
  const VirusKindRow* row = FindVirusKind(virusName);
  if (row == nullptr) return 0;
  if (handbookRecorder_ != nullptr) {
    // Fields not set here keep the struct's defaults. The texts are views into the constant table,
    // so they outlive this entry.
    VirusHandbookEntry entry;
    // Handbook order differs from the VirusName values: DartVirus is 11 here but 16 in the
    // enumeration.
    entry.id = row->handbookId;
    entry.bingduName = row->handbookName;
    entry.texing = row->handbookText;
    handbookRecorder_->jiluBingdu(entry);
  }
  const auto base = static_cast<float>(BaseHealth(*row, level));
  const engine::Vec2 band = GetSectionByVirusLevel(colorLevel);
  // The cast drops the fraction. With base 190, colour 2 rolls from 66.5 up to 76; a 66.5 becomes
  // 66, which GetVirusColorLevel still reads as colour 2 because its threshold is cut down the
  // same way.
  return static_cast<int>(random.range(band.x * base, band.y * base));
}

int VirusTool::GetVirusColorLevel(std::string_view virusName, int level, float health) {
  const VirusKindRow* row = FindIn(kKindsWithoutBoss, virusName);
  if (row == nullptr) return static_cast<int>(ColorLevel::Level8);
  return GetVirusColorLevel(BaseHealth(*row, level), health);
}

int VirusTool::GetVirusColorLevel(int totalValue, float curValue) {
  // Must come before the loop, where a health above the total would match colour 0.
  if (curValue > static_cast<float>(totalValue)) return static_cast<int>(ColorLevel::Level8);
  // The bands of colours 0..7 are closed below and open above; whatever is left is colour 8.
  for (int level = 0; level < 8; ++level) {
    // The low bounds fall from row to row, so the first one reached decides and highPercent is not
    // needed. For a total of 190 the bound of colour 2 is 6650 / 100 = 66, so 65 falls to colour
    // 3. The 64-bit product keeps large totals from overflowing.
    const std::int64_t threshold = std::int64_t{totalValue} * kColorBands[level].lowPercent / 100;
    if (curValue >= static_cast<float>(threshold)) return level;
  }
  return static_cast<int>(ColorLevel::Level8);
}

int VirusTool::GetColorLevel(int lastLevel, engine::Random& random) {
  // Returns without a draw, so the generator does not advance for these parents.
  if (lastLevel < 0 || lastLevel >= 8) return static_cast<int>(ColorLevel::Level8);
  const ChildColors& row = kChildColors[lastLevel];
  // Relies on the integer range leaving out its upper bound, as Reshuffle does.
  return row.choices[random.range(0, row.count)];
}

int VirusTool::GetSplit(int splitLevel, VirusName virusName) {
  if (splitLevel < 0 || splitLevel > 4) return 0;
  return SplitCountsOf(virusName).split[splitLevel];
}

int VirusTool::GetChildSplit(int splitLevel, VirusName virusName) {
  if (splitLevel < 0 || splitLevel > 4) return 0;
  return SplitCountsOf(virusName).childSplit[splitLevel];
}

int VirusTool::GetVirusDeathCoin(int level, engine::Random& random) {
  // The values 7, 8 and 9 pay nothing. A paying kill takes a second draw, so changing this test
  // shifts the later results of a seeded run.
  if (random.range(0, 10) >= 7) return 0;
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<int>(std::nearbyint(random.range(2.0f, 5.0f) * static_cast<float>(level)));
}

std::string VirusTool::GetStrByIntger(std::int64_t value) {
  constexpr std::int64_t kThousand = 1000, kMillion = 1000000, kBillion = 1000000000;
  // The lower bound is strict, so 1000 stays "1000" while 1001 becomes "1.0K".
  if (value > kThousand && value < kMillion) return OneDecimal(value, kThousand, 'K');
  if (value >= kMillion && value < kBillion) return OneDecimal(value, kMillion, 'M');
  // Coins could in principle outgrow millions; such totals keep the same short form.
  if (value > kBillion) return OneDecimal(value, kBillion, 'B');
  return std::to_string(value);
}

engine::Vec2 VirusTool::GetBesselPoint(engine::Vec2 start, engine::Vec2 end, engine::Vec2 mid, float t) {
  const float u = 1.0f - t;
  // Quadratic Bezier curve: t = 0 gives start, t = 1 gives end, and mid only pulls the curve
  // towards itself. t is not clamped.
  return start * (u * u) + mid * (2.0f * t * u) + end * (t * t);
}

std::optional<std::vector<float>> VirusTool::GetRandomAngles(int count, float offsetValue,
                                                             engine::Random& random) {
  // Passing this test means offsetValue is at most the step below, which keeps the bounds of the
  // gap draw in order.
  if (static_cast<float>(count) * offsetValue > 360.0f) return std::nullopt;
  std::vector<float> angles;
  if (count <= 0) return angles;
  const float step = 360.0f / static_cast<float>(count);
  angles.reserve(count);
  float angle = random.range(0.0f, step);
  angles.push_back(angle);
  for (int i = 1; i < count; ++i) {
    // For 8 angles and an offset of 30 the step is 45, so gaps are 30 to 45. Seven gaps span at
    // most 315, which leaves at least 45 between the last angle and the first around the circle.
    angle += random.range(offsetValue, step);
    angles.push_back(angle);
  }
  return angles;
}

// The recorder must outlive its registration, since later health rolls call through this pointer.
void VirusTool::SetHandbookRecorder(VirusHandbookRecorder* recorder) { handbookRecorder_ = recorder; }

}  // namespace splitfire
