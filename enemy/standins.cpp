/*
 * Empties the replaceable virus calls, and registers that reset with the game context just once,
 * however often EnsureReset is called.
 */
#include "enemy/standins.h"

#include "foundation/game_context.h"

namespace splitfire {

void VirusStandIns::Reset() {
  ComboKill = nullptr;
  Vibrate = nullptr;
  CameraShake = nullptr;
  PlaySound = nullptr;
  BubbleInit = nullptr;
  BubbleSprite = nullptr;
}

void VirusStandIns::EnsureReset() {
  static const bool registered = [] {
    RegisterGameReset(&VirusStandIns::Reset);
    return true;
  }();
  (void)registered;
}

}  // namespace splitfire
