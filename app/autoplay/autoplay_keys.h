// The player bot's hands on the keyboard: after each pause it steers the ship with the arrow keys
// for a few seconds instead of the finger, holding the keys that point toward where the finger
// would have gone. (And once a session it takes a level's reward with the confirm key, see
// AutoplayBot::Decide.)
#pragma once

#include <array>
#include <cstdint>

#include "engine/math.h"

namespace engine {
class Input;
}

namespace splitfire::autoplay {

class KeySteer {
 public:
  static constexpr int kFrames = 180;
  static constexpr float kDeadband = 0.3f;  // world units: close enough on that axis

  void Begin(std::uint64_t frame) { until_ = frame + kFrames; }
  bool Active(std::uint64_t frame) const { return frame < until_; }
  // Holds the arrows from `ship` toward `goal` (world), letting go of the others.
  void Toward(engine::Input& input, engine::Vec2 ship, engine::Vec2 goal);
  // Lets go of every arrow and ends the stretch.
  void Stop(engine::Input& input);

 private:
  void Hold(engine::Input& input, int arrow, bool down);

  std::uint64_t until_ = 0;
  std::array<bool, 4> held_{};  // left, right, up, down
};

}  // namespace splitfire::autoplay
