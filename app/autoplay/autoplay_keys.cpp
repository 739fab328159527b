/*
 * Turns a goal position into held arrow keys, remembering each key's state so that only changes
 * are injected.
 */
#include "app/autoplay/autoplay_keys.h"

#include "engine/input.h"

namespace splitfire::autoplay {
namespace {

// Order must match held_ and the indices in Toward.
constexpr std::array<engine::Key, 4> kArrows{engine::Key::Left, engine::Key::Right, engine::Key::Up,
                                             engine::Key::Down};

}  // namespace

void KeySteer::Hold(engine::Input& input, int arrow, bool down) {
  auto& held = held_[static_cast<std::size_t>(arrow)];
  if (held == down) return;
  held = down;
  input.inject_key(kArrows[static_cast<std::size_t>(arrow)], down);
}

void KeySteer::Toward(engine::Input& input, engine::Vec2 ship, engine::Vec2 goal) {
  // World y grows upward. An offset of 0.2 on an axis holds neither of its arrows, which keeps the
  // ship from jittering around the goal.
  const engine::Vec2 d = goal - ship;
  Hold(input, 0, d.x < -kDeadband);
  Hold(input, 1, d.x > kDeadband);
  Hold(input, 2, d.y > kDeadband);
  Hold(input, 3, d.y < -kDeadband);
}

void KeySteer::Stop(engine::Input& input) {
  for (int arrow = 0; arrow < 4; ++arrow) Hold(input, arrow, false);
  until_ = 0;
}

}  // namespace splitfire::autoplay
