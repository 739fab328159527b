// Game controllers feed the keyboard's keys: the d-pad and the left stick hold the arrows,
// A is Enter (confirm), B is Escape (back), Start is Pause. One input path for both means the
// record carries plain key lines that replay without a controller, and every screen that
// answers a key answers the pad too.
#pragma once

#include <array>
#include <cstdint>

#include "engine/input.h"

namespace engine {

enum class PadButton : std::uint8_t { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class PadAxis : std::uint8_t { LeftX, LeftY, Count };

// One connected controller. Keys it holds are counted per source, so the d-pad letting go of
// left while the stick still leans left keeps the key down.
class Gamepad {
 public:
  // Stick deflection (of 1) that presses an arrow, and the lower one that lets it go again:
  // a resting stick drifts a little, and a stick held near the edge must not chatter.
  static constexpr float kPressAt = 0.35f;
  static constexpr float kReleaseAt = 0.25f;

  explicit Gamepad(Input& input) : input_(&input) {}
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  void button(PadButton button, bool down);
  // -1 .. 1; y grows downwards, as controllers report it.
  void axis(PadAxis axis, float value);
  // Unplugged: everything it held comes up, or the ship would drift on by itself.
  void release_all();

 private:
  void hold(Key key, bool down);

  Input* input_;
  std::array<bool, static_cast<std::size_t>(PadButton::Count)> buttons_{};
  std::array<int, static_cast<std::size_t>(PadAxis::Count)> lean_{};  // -1, 0, 1
  std::array<std::uint8_t, static_cast<std::size_t>(Key::Count)> holds_{};
};

}  // namespace engine
