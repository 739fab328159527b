#include "engine/vibration.h"

#include <SDL.h>

#include <memory>

namespace engine {

namespace {
// Light and short: a hit is felt, many hits in a row do not turn into one long buzz.
constexpr Uint16 kLowMotor = 0x2800;
constexpr Uint16 kHighMotor = 0x5000;
constexpr Uint32 kMilliseconds = 60;
}  // namespace

Vibration& Vibration::of(Context& context) {
  if (auto* v = context.service<Vibration>()) return *v;
  return context.install(std::make_unique<Vibration>());
}

// Only the controllers the window has opened: a headless run opens none and never starts
// the controller subsystem.
void Vibration::vibrate_short() {
  ++calls_;
  last_rumbled_ = 0;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  const int devices = SDL_NumJoysticks();
  for (int i = 0; i < devices; ++i) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad && SDL_GameControllerRumble(pad, kLowMotor, kHighMotor, kMilliseconds) == 0) ++last_rumbled_;
  }
}

}  // namespace engine
