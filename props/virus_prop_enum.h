// The nine timed power-up kinds. A kind's timer is keyed by its name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class VirusPropEnum : std::int32_t {
  Active = 0,
  Big = 1,
  CallFriend = 2,
  LimitMove = 3,
  ReinforceShootSpeed = 4,
  ReinforceShootPower = 5,
  ShootCoin = 6,
  Weaken = 7,
  ShootRepulse = 8,
};

inline constexpr std::array<std::string_view, 9> kVirusPropEnumNames{
    "Active",    "Big",    "CallFriend",  "LimitMove", "ReinforceShootSpeed", "ReinforceShootPower",
    "ShootCoin", "Weaken", "ShootRepulse"};

// "Active" ... "ShootRepulse"; empty for a value outside the enumeration.
inline constexpr std::string_view VirusPropEnumName(VirusPropEnum e) {
  auto i = static_cast<std::size_t>(e);
  return i < kVirusPropEnumNames.size() ? kVirusPropEnumNames[i] : std::string_view{};
}
