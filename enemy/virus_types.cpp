/*
 * Converts enumeration values to text by array index and kind names back by search, so both arrays
 * must stay in enumerator order.
 */
#include "enemy/virus_types.h"

#include <array>

namespace splitfire {
namespace {

// Indexed by value - 1.
constexpr std::array<std::string_view, kVirusKindCount> kVirusNames = {
    "NormalVirus",     "FastVirus",         "CureVirus",      "CollisionVirus",
    "SlowDownVirus",   "RegenerativeVirus", "SwallowVirus",   "ExplosiveVirus",
    "AdsorptionVirus", "TrackingVirus",     "ExpansionVirus", "ThreePointsVirus",
    "LaunchVirus",     "VampireVirus",      "DefendingVirus", "DartVirus",
};

// Indexed by value.
constexpr std::array<std::string_view, 15> kPictureFolders = {
    "再生病毒", "减速病毒", "发射病毒", "吞噬病毒", "吸血病毒", "吸附病毒", "快速病毒", "普通病毒",
    "治愈病毒", "爆炸病毒", "碰撞病毒", "膨胀病毒", "追踪病毒", "防御病毒", "飞镖病毒",
};

}  // namespace

std::string_view ToString(VirusName name) {
  const auto value = static_cast<std::int32_t>(name);
  // Rejects 0 before the shift by one; TrackingVirus, value 10, reads index 9.
  if (value < 1 || value > kVirusKindCount) return {};
  return kVirusNames[value - 1];
}

// Exact, case-sensitive search; a match at index 15 gives value 16, DartVirus.
std::optional<VirusName> VirusNameFromString(std::string_view text) {
  for (std::size_t i = 0; i < kVirusNames.size(); ++i) {
    if (kVirusNames[i] == text) return static_cast<VirusName>(i + 1);
  }
  return std::nullopt;
}

// Numbered independently of VirusName, so never cast between the two: 普通病毒 is 7 while NormalVirus
// is 1.
std::string_view ToString(VirusEnum key) {
  const auto value = static_cast<std::int32_t>(key);
  if (value < 0 || value >= static_cast<std::int32_t>(kPictureFolders.size())) return {};
  return kPictureFolders[value];
}

}  // namespace splitfire
