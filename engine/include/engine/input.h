// Pointer and keys. Real input (the window) and injected input (tests, the bot, replays)
// both enter through inject_*; the queued events are applied at the start of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key : std::uint8_t {
  Left, Right, Up, Down, Space, Escape, Home, Menu, Back, Enter, F11,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Pause,
  Count
};
std::string_view key_name(Key key);              // "left", "space", "g", "pause", ...
std::optional<Key> key_from_name(std::string_view name);

enum class PointerPhase : std::uint8_t { Down, Move, Up };

// Pointer positions travel in the 1080 x 1920 reference frame (the interface canvas).
struct InputEvent {
  enum class Kind : std::uint8_t { Pointer, KeyDown, KeyUp, FocusLost, FocusGained } kind;
  PointerPhase phase = PointerPhase::Move;
  Vec2 position{};
  Key key = Key::Count;
};

class Input {
 public:
  void inject_pointer(PointerPhase phase, Vec2 reference_position);
  void inject_key(Key key, bool down);
  void inject_focus(bool focused);

  bool pointer_down() const { return pointer_down_; }  // went down this frame
  bool pointer_held() const { return pointer_held_; }
  bool pointer_up() const { return pointer_up_; }      // went up this frame
  Vec2 pointer_position() const { return pointer_position_; }  // reference frame, y down

  bool key_down(Key key) const { return keys_down_[index(key)]; }
  bool key_held(Key key) const { return keys_held_[index(key)]; }
  bool key_up(Key key) const { return keys_up_[index(key)]; }
  bool focused() const { return focused_; }
  bool focus_lost() const { return focus_lost_; }  // lost this frame

  // The interface takes the pointer when an interactive element is under it at the press;
  // the playfield reads the pointer only when it is not taken.
  bool pointer_taken() const { return pointer_taken_; }
  void set_pointer_taken(bool taken) { pointer_taken_ = taken; }

  // Applied in order at the start of each frame; observers see every event (recording,
  // the interface's hit testing). Returns the events applied this frame.
  const std::vector<InputEvent>& begin_frame();
  using Observer = std::function<void(const InputEvent&)>;
  void add_observer(Observer observer) { observers_.push_back(std::move(observer)); }
  const std::vector<InputEvent>& frame_events() const { return frame_events_; }

 private:
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> frame_events_;
  std::vector<Observer> observers_;
  bool pointer_down_ = false, pointer_held_ = false, pointer_up_ = false;
  Vec2 pointer_position_{};
  std::array<bool, kKeys> keys_down_{}, keys_held_{}, keys_up_{};
  bool focused_ = true;
  bool focus_lost_ = false;
  bool pointer_taken_ = false;
};

}  // namespace engine
