// The pictures of the weapon shop: one icon per weapon slot (each with its own colour and
// silhouette, so the eight weapons are told apart at a glance), the cell backgrounds for
// owned and not-owned slots, the selection frame and the lock.
#pragma once

#include <string>

namespace engine {
class Context;
}

namespace weapon_pictures {

constexpr int kSlots = 9;

// Registers the pictures once per context (later calls re-register the same recipes).
void Register(engine::Context& context);
// The icon of a slot (0 is the plain ship).
std::string Icon(int slot);

inline constexpr const char* kOwnedCell = "shop/cell_owned";
inline constexpr const char* kLockedCell = "shop/cell_locked";
inline constexpr const char* kFrame = "shop/frame";
inline constexpr const char* kLock = "shop/lock";
inline constexpr const char* kShade = "shop/shade";  // the lock mask, rounded like the cell
inline constexpr const char* kPanel = "shop/panel";
inline constexpr const char* kStrip = "shop/strip";
inline constexpr const char* kAdMark = "shop/ad";
inline constexpr const char* kFreeMark = "shop/free";

}  // namespace weapon_pictures
