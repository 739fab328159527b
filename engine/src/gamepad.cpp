/*
 * Translates game controller buttons and stick movement into key presses on Input, so the rest of
 * the engine sees a keyboard. GamepadHub receives SDL events, keeps one Gamepad per connected
 * controller, and passes button and axis changes to it. Gamepad filters repeats, turns sticks into
 * leans of -1, 0 or 1, and counts in holds_ how many of its controls hold a key.
 */
#include "engine/gamepad.h"

#include <cmath>
#include <optional>

#include "engine/log.h"
#include "gamepad_sdl.h"

namespace engine {
namespace {

// Indexed by PadButton, so the order must match that enum. Key::Count marks a button without a
// key, which hold ignores.
constexpr std::array<Key, static_cast<std::size_t>(PadButton::Count)> kButtonKeys = {
    Key::Enter, Key::Escape, Key::Count, Key::Count, Key::Count,
    Key::Pause, Key::Up,     Key::Down,  Key::Left,  Key::Right};

// Per axis: the key for a negative lean, then for a positive one.
constexpr std::array<std::array<Key, 2>, static_cast<std::size_t>(PadAxis::Count)> kAxisKeys = {
    {{Key::Left, Key::Right}, {Key::Up, Key::Down}}};

}  // namespace

void Gamepad::hold(Key key, bool down) {
  if (key == Key::Count) return;
  // D-pad and stick can hold the same key. With both pushed left the count is 2; releasing one
  // leaves 1 and sends nothing, and releasing the other sends the key up.
  auto& n = holds_[static_cast<std::size_t>(key)];
  if (down) {
    if (n++ == 0) input_->inject_key(key, true);
  } else if (n > 0 && --n == 0) {
    input_->inject_key(key, false);
  }
}

void Gamepad::button(PadButton button, bool down) {
  auto i = static_cast<std::size_t>(button);
  // A repeated state must stop here, or the count in hold would no longer match the controls
  // really held.
  if (i >= buttons_.size() || buttons_[i] == down) return;
  buttons_[i] = down;
  hold(kButtonKeys[i], down);
}

void Gamepad::axis(PadAxis axis, float value) {
  auto i = static_cast<std::size_t>(axis);
  if (i >= lean_.size() || std::isnan(value)) return;
  int lean = lean_[i];
  // A centred stick has to reach kPressAt, while a leaning one is measured against kReleaseAt. A
  // lower release point stops a stick resting near the threshold from flickering.
  const float held = lean == 0 ? kPressAt : kReleaseAt;
  int now = value <= -held ? -1 : value >= held ? 1 : 0;
  if (lean != 0 && now != 0 && now != lean) {
    // Flung across in one report: let go of the old side first.
    hold(kAxisKeys[i][lean > 0], false);
    lean = 0;
  }
  if (now == lean) return;
  if (lean != 0) hold(kAxisKeys[i][lean > 0], false);
  if (now != 0) hold(kAxisKeys[i][now > 0], true);
  lean_[i] = now;
}

void Gamepad::release_all() {
  // Goes through button and axis rather than clearing the arrays, so the keys are sent up and the
  // counts return to zero.
  for (std::size_t i = 0; i < buttons_.size(); ++i) button(static_cast<PadButton>(i), false);
  for (std::size_t i = 0; i < lean_.size(); ++i) axis(static_cast<PadAxis>(i), 0);
}

namespace {

std::optional<PadButton> map_button(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      // Buttons without a mapping are dropped by handle, though it still reports the event as a
      // controller's.
      return std::nullopt;
  }
}

}  // namespace

// A machine without controller support still plays with keys and mouse.
GamepadHub::GamepadHub(Input& input) : input_(&input) {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log_info(std::string("gamepad: no controller support: ") + SDL_GetError());
}

GamepadHub::~GamepadHub() {
  // Controllers must be closed before the subsystem that owns them shuts down. started_ keeps the
  // quit paired with a successful init.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadHub::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) return true;
      // For an added device, SDL's which is a device index; the other controller events carry the
      // instance id. The map therefore uses the id, which is available once the controller is
      // open.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (pads_.count(id)) {
        SDL_GameControllerClose(c);  // reported twice; one handle is enough
        return true;
      }
      pads_.emplace(id, Pad{c, std::make_unique<Gamepad>(*input_)});
      log_info(std::string("gamepad: connected ") +
               (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return true;
      // Must come before the erase, or keys held at unplugging would stay down in Input.
      it->second.mapper->release_all();
      SDL_GameControllerClose(it->second.controller);
      pads_.erase(it);
      log_info("gamepad: disconnected");
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(e.cbutton.which);
      auto b = map_button(e.cbutton.button);
      if (it != pads_.end() && b) it->second.mapper->button(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return true;
      // The raw range is -32768 to 32767, so full negative lands just past -1, which the threshold
      // tests in axis accept.
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.mapper->axis(PadAxis::LeftX, v);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.mapper->axis(PadAxis::LeftY, v);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
