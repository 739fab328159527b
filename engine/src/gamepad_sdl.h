// The window's side of game controllers: opens each one as it is plugged in (SDL reports the
// ones already there at start as plugged in too) and turns its events into key presses.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/gamepad.h"

namespace engine {

class GamepadHub {
 public:
  explicit GamepadHub(Input& input);
  ~GamepadHub();
  GamepadHub(const GamepadHub&) = delete;
  GamepadHub& operator=(const GamepadHub&) = delete;

  // True when the event was a controller's.
  bool handle(const SDL_Event& e);

 private:
  struct Pad {
    SDL_GameController* controller;
    std::unique_ptr<Gamepad> mapper;
  };
  Input* input_;
  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine
