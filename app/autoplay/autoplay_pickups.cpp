#include "app/autoplay/autoplay_pickups.h"

#include <algorithm>

namespace splitfire::autoplay {
namespace {

constexpr float kReach = 2.2f;     // blocks farther than this are not worth a detour
constexpr float kPerBlock = 0.6f;  // a block right at the ship
constexpr float kMostPull = 1.5f;  // about three units of being off the target's column
// Far blocks are passed on the squared distance; the margin keeps every block that the
// rounding of a square root could still bring inside the reach.
constexpr float kSurelyOut = kReach * kReach * 1.01f;

}  // namespace

float PickupPull(engine::Vec2 at, const std::vector<engine::Vec2>& blocks) {
  float pull = 0;
  for (engine::Vec2 b : blocks) {
    if ((at - b).length_squared() > kSurelyOut) continue;
    const float d = engine::Vec2::distance(at, b);
    if (d < kReach) pull += kPerBlock * (1 - d / kReach);
  }
  return std::min(pull, kMostPull);
}

// A sum of squares never rounds below either square, so a block whose height alone is past
// the reach is passed by PickupPull wherever on the row the ship stands.
void BlocksNearRow(float y, const std::vector<engine::Vec2>& blocks, std::vector<engine::Vec2>& out) {
  out.clear();
  for (engine::Vec2 b : blocks) {
    const float dy = y - b.y;
    if (dy * dy <= kSurelyOut) out.push_back(b);
  }
}

}  // namespace splitfire::autoplay
