// The enumerations of the virus model. A kind's value name is also its string key (pool name,
// table key), so the conversions below go by name and nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace splitfire {

// The sixteen kinds; 0 is not a kind and stands for "none" where a field may hold no kind.
enum class VirusName : std::int32_t {
  NormalVirus = 1,
  FastVirus = 2,
  CureVirus = 3,
  CollisionVirus = 4,
  SlowDownVirus = 5,
  RegenerativeVirus = 6,
  SwallowVirus = 7,
  ExplosiveVirus = 8,
  AdsorptionVirus = 9,
  TrackingVirus = 10,
  ExpansionVirus = 11,
  ThreePointsVirus = 12,
  LaunchVirus = 13,
  VampireVirus = 14,
  DefendingVirus = 15,
  DartVirus = 16,
};

inline constexpr int kVirusKindCount = 16;

// Toughness: 0 is the toughest colour, 8 the weakest.
enum class ColorLevel : std::int32_t {
  Level0,
  Level1,
  Level2,
  Level3,
  Level4,
  Level5,
  Level6,
  Level7,
  Level8
};

// Size: Level1 (0) is the smallest and does not split; each split goes one level down.
enum class SplitLevel : std::int32_t { Level1, Level2, Level3, Level4, Level5 };

// Picture folder keys of the kinds. The kind pictures are authored under these names, so the
// enumerators keep them verbatim.
enum class VirusEnum : std::int32_t {
  再生病毒 = 0,
  减速病毒 = 1,
  发射病毒 = 2,
  吞噬病毒 = 3,
  吸血病毒 = 4,
  吸附病毒 = 5,
  快速病毒 = 6,
  普通病毒 = 7,
  治愈病毒 = 8,
  爆炸病毒 = 9,
  碰撞病毒 = 10,
  膨胀病毒 = 11,
  追踪病毒 = 12,
  防御病毒 = 13,
  飞镖病毒 = 14,
};

// "NormalVirus" for NormalVirus; empty for a value that is not a kind.
std::string_view ToString(VirusName name);
// The kind whose name is exactly `text`, if any ("Boss" is not a kind).
std::optional<VirusName> VirusNameFromString(std::string_view text);

// The folder name of a picture key; empty for a value outside the enumeration.
std::string_view ToString(VirusEnum key);

}  // namespace splitfire
