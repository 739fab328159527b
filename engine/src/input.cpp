/*
 * Collects pointer, key and focus events in a queue and turns them into per-frame input state. The
 * inject functions only append; begin_frame takes the whole queue, updates the held and
 * just-changed flags event by event, and shows each event to the observers.
 */
#include "engine/input.h"

#include <array>

namespace engine {
namespace {

// Both lookups rely on this order matching the Key enum. Name matching is exact, in lower case.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "left", "right", "up", "down", "space", "escape", "home", "menu", "back", "enter", "f11",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "pause"};

}  // namespace

std::string_view key_name(Key key) {
  auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "?";
}

std::optional<Key> key_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

void Input::inject_pointer(PointerPhase phase, Vec2 reference_position) {
  queue_.push_back({InputEvent::Kind::Pointer, phase, reference_position, Key::Count});
}

void Input::inject_key(Key key, bool down) {
  // Key::Count is no real key and would index past the key arrays in begin_frame.
  if (key == Key::Count) return;
  queue_.push_back({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, PointerPhase::Move, {}, key});
}

void Input::inject_focus(bool focused) {
  queue_.push_back({focused ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost});
}

const std::vector<InputEvent>& Input::begin_frame() {
  pointer_down_ = pointer_up_ = false;
  keys_down_.fill(false);
  keys_up_.fill(false);
  focus_lost_ = false;
  // Cleared a frame late, so the mark still stands during the frame in which the pointer is
  // released.
  if (!pointer_held_) pointer_taken_ = false;
  frame_events_.clear();
  // The swap leaves queue_ empty, so an event injected by an observer waits for the next frame and
  // does not disturb the loop.
  frame_events_.swap(queue_);
  for (const auto& e : frame_events_) {
    switch (e.kind) {
      case InputEvent::Kind::Pointer:
        pointer_position_ = e.position;
        if (e.phase == PointerPhase::Down) {
          pointer_down_ = pointer_held_ = true;
          pointer_taken_ = false;
        } else if (e.phase == PointerPhase::Up) {
          pointer_up_ = true;
          pointer_held_ = false;
        }
        break;
      case InputEvent::Kind::KeyDown:
        // Key repeats while held do not count as new presses. A press and release within one frame
        // set both flags and leave the key not held.
        if (!keys_held_[index(e.key)]) keys_down_[index(e.key)] = true;
        keys_held_[index(e.key)] = true;
        break;
      case InputEvent::Kind::KeyUp:
        if (keys_held_[index(e.key)]) keys_up_[index(e.key)] = true;
        keys_held_[index(e.key)] = false;
        break;
      case InputEvent::Kind::FocusLost:
        // Stays set for the frame even if focus returns later in the same batch.
        focus_lost_ = focus_lost_ || focused_;
        focused_ = false;
        break;
      case InputEvent::Kind::FocusGained: focused_ = true; break;
    }
    for (auto& observer : observers_) observer(e);
  }
  // The reference shows this frame's events until the next call refills the vector.
  return frame_events_;
}

}  // namespace engine
