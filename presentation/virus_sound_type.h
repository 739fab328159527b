// The sound effects and sound switches. Each effect's name is also its clip's file name under
// "Sounds/", so the table below is the whole mapping from type to clip.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class VirusSoundType : int {
  Clear = 0,
  LevelCoin = 1,
  PlayerDeath = 2,
  Prop = 3,
  TotalCoin = 4,
  ViceBullet1Explosion = 5,
  ViceBullet2Explosion = 6,
  ViceBullet3 = 7,
  ViceBullet4Explosion = 8,
  ViceBullet6 = 9,
  ViceBullet7Explosion = 10,
  ViceBullet8 = 11,
  VirusDeath = 12,
  Waring = 13,  // spelled so: it is the clip's name
  UpgradeGun = 14,
  Unlock = 15,
};

// Which saved switch a settings widget controls.
enum class YinxiaoMeiju : int { yinxiao = 0, yinyue = 1 };

// Indexed by value.
inline constexpr std::array<std::string_view, 16> kVirusSoundNames = {
    "Clear",
    "LevelCoin",
    "PlayerDeath",
    "Prop",
    "TotalCoin",
    "ViceBullet1Explosion",
    "ViceBullet2Explosion",
    "ViceBullet3",
    "ViceBullet4Explosion",
    "ViceBullet6",
    "ViceBullet7Explosion",
    "ViceBullet8",
    "VirusDeath",
    "Waring",
    "UpgradeGun",
    "Unlock",
};

// Empty for a value outside the enumeration.
std::string_view VirusSoundName(VirusSoundType type);
// "Sounds/VirusDeath" for VirusDeath; empty for a value outside the enumeration.
std::string VirusSoundClip(VirusSoundType type);
std::optional<VirusSoundType> VirusSoundTypeFromName(std::string_view name);
