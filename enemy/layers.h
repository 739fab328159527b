// Physics layers and tags of the playfield, in one place: viruses, the ship, bullets and
// drops all pick their layer and the masks of their queries from here.
#pragma once

#include <cstdint>
#include <string_view>

namespace splitfire {

struct GameLayers {
  static constexpr int Default = 0;
  static constexpr int Virus = 8;
  static constexpr int Player = 9;
  static constexpr int Bullet = 10;
  static constexpr int Prop = 11;
  static constexpr int PropCheck = 12;  // the ship's pick-up sensor, apart from its hull

  static constexpr std::uint32_t VirusMask = 1u << Virus;
};

struct GameTags {
  static constexpr std::string_view Virus = "Virus";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Prop = "Prop";
  static constexpr std::string_view Nengliang = "Nengliang";
};

}  // namespace splitfire
