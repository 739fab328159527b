#include "waves/wave_virus_data.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "enemy/virus_tool.h"

namespace splitfire {
namespace {

// The largest size is never planned; the boss entry of a boss level uses it.
struct SizeCount {
  SplitLevel size;
  int count;
};
constexpr std::array<SizeCount, 4> kPlannedSizes = {{
    {SplitLevel::Level1, 20},
    {SplitLevel::Level2, 20},
    {SplitLevel::Level3, 20},
    {SplitLevel::Level4, 20},
}};

// Up to level 70, one more kind (in value order) every five levels; above it, every kind.
constexpr int kLastBandedLevel = 70;
int BandedKindCount(int level) { return level <= 2 ? 1 : (level - 1) / 5 + 2; }

// Colour weights for colour levels 0..8; from level 11 each weight also grows with the level.
struct ColorWeights {
  int fromLevel;
  int toLevel;
  std::array<int, 9> weights;
  int perLevel;
};
constexpr std::array<ColorWeights, 4> kColorWeights = {{
    {1, 1, {0, 0, 0, 0, 0, 20, 30, 40, 100}, 0},
    {2, 5, {10, 10, 10, 10, 10, 30, 60, 60, 80}, 0},
    {6, 10, {20, 20, 20, 20, 20, 30, 50, 50, 80}, 0},
    {11, INT_MAX, {20, 20, 20, 20, 20, 30, 50, 50, 80}, 5},
}};

constexpr float kEdgeKindWeight = 20.0f;
constexpr float kInnerKindWeight = 5.0f;

struct FixedBoss {
  int level;
  VirusName boss;
};
constexpr std::array<FixedBoss, 15> kFixedBosses = {{
    {2, VirusName::FastVirus},
    {5, VirusName::CureVirus},
    {10, VirusName::CollisionVirus},
    {15, VirusName::SlowDownVirus},
    {20, VirusName::RegenerativeVirus},
    {25, VirusName::SwallowVirus},
    {30, VirusName::ExplosiveVirus},
    {35, VirusName::AdsorptionVirus},
    {40, VirusName::TrackingVirus},
    {45, VirusName::ExpansionVirus},
    {50, VirusName::ThreePointsVirus},
    {55, VirusName::LaunchVirus},
    {60, VirusName::VampireVirus},
    {65, VirusName::DefendingVirus},
    {70, VirusName::DartVirus},
}};
// A drawn boss differs from the previous one by at least this many kind values.
constexpr int kBossKindDistance = 6;

void RemoveFirst(std::vector<VirusName>& names, VirusName name) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) names.erase(it);
}

const std::vector<WaveVirusItem> kNoWave;

}  // namespace

int WaveVirusDataAdapter::Load(int level, engine::Random& random) {
  _data = WaveVirusData{};
  _nameRoll = ChanceRoll(false);
  _colorRoll = ChanceRoll(false);
  WaveIndex = 0;
  IsNextWave = true;
  if (level % 5 == 0) {
    _data.HasBoss = true;
    _curBossName = GetBossVirusName(level, random);
  }
  FillCache();
  FillVirusNames(level);
  FillNameRoll();
  FillColorRoll(level);
  int remaining = FillData(random);
  if (_data.HasBoss) {
    // Never spawned (the spawner makes the boss itself), but it counts towards the remaining value.
    auto& second = _data.Data[1];
    second.insert(second.begin(), WaveVirusItem{_curBossName, SplitLevel::Level5, ColorLevel::Level0});
    remaining += VirusTool::GetChildSplit(static_cast<int>(SplitLevel::Level5), _curBossName);
  }
  return remaining;
}

const std::vector<WaveVirusItem>& WaveVirusDataAdapter::GetWaveVirus() {
  if (WaveIndex < 0 || WaveIndex >= static_cast<int>(_data.Data.size())) return kNoWave;
  return _data.Data[WaveIndex];
}

VirusName WaveVirusDataAdapter::GetBossVirusName(int level, engine::Random& random) {
  for (const FixedBoss& row : kFixedBosses) {
    if (row.level != level) continue;
    // The last fixed boss seeds the distance rule of the drawn bosses that follow it.
    if (level == kLastBandedLevel) _lastBossName = row.boss;
    return row.boss;
  }
  const int last = static_cast<int>(_lastBossName);
  int drawn = 0;
  do {
    drawn = random.range(static_cast<int>(VirusName::FastVirus), static_cast<int>(VirusName::DartVirus));
  } while (std::abs(drawn - last) < kBossKindDistance);
  _lastBossName = static_cast<VirusName>(drawn);
  return _lastBossName;
}

void WaveVirusDataAdapter::Reset() {
  _data = WaveVirusData{};
  _nameRoll = ChanceRoll(false);
  _colorRoll = ChanceRoll(false);
  _virusNames.clear();
  _lastBossName = VirusName{};
  _curBossName = VirusName{};
  WaveIndex = 0;
  IsNextWave = false;
}

void WaveVirusDataAdapter::FillCache() {
  for (const SizeCount& row : kPlannedSizes) _data.Cache[row.size] = row.count;
}

void WaveVirusDataAdapter::FillVirusNames(int level) {
  _virusNames.clear();
  if (level <= kLastBandedLevel) {
    for (int value = 1; value <= BandedKindCount(level); ++value)
      _virusNames.push_back(static_cast<VirusName>(value));
    return;
  }
  for (int value = 1; value <= kVirusKindCount; ++value) _virusNames.push_back(static_cast<VirusName>(value));
  // The latest boss kind moves to the end, where it gets an edge weight.
  if (_lastBossName != VirusName{}) RemoveFirst(_virusNames, _lastBossName);
  if (_curBossName != VirusName{}) RemoveFirst(_virusNames, _curBossName);
  if (_lastBossName != VirusName{}) _virusNames.push_back(_lastBossName);
  RemoveFirst(_virusNames, VirusName::SwallowVirus);
}

void WaveVirusDataAdapter::FillNameRoll() {
  const int n = static_cast<int>(_virusNames.size());
  for (int i = 0; i < n; ++i) _nameRoll.Add(i == 0 || i == n - 1 ? kEdgeKindWeight : kInnerKindWeight);
}

void WaveVirusDataAdapter::FillColorRoll(int level) {
  for (const ColorWeights& row : kColorWeights) {
    if (level < row.fromLevel || level > row.toLevel) continue;
    for (int weight : row.weights) _colorRoll.Add(static_cast<float>(weight + row.perLevel * level));
    return;
  }
}

int WaveVirusDataAdapter::FillData(engine::Random& random) {
  std::vector<WaveVirusItem> items;
  for (const auto& [size, count] : _data.Cache) {
    for (int i = 0; i < count; ++i) {
      WaveVirusItem item;
      item.SplitLevel = size;
      item.VirusName = _virusNames[_nameRoll.Roll(random)];
      item.ColorLevel = static_cast<ColorLevel>(_colorRoll.Roll(random));
      items.push_back(item);
    }
  }
  VirusTool::Reshuffle(items, random);
  const int n = static_cast<int>(items.size());
  // The first list ends one short of the middle: 39 of 80.
  const int firstCount = std::max(0, n / 2 - 1);
  _data.Data.emplace_back(items.begin(), items.begin() + firstCount);
  _data.Data.emplace_back(items.begin() + firstCount, items.end());
  int remaining = 0;
  for (const WaveVirusItem& item : items) {
    remaining += VirusTool::GetChildSplit(static_cast<int>(item.SplitLevel), item.VirusName);
  }
  return remaining;
}

}  // namespace splitfire
