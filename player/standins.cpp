/*
 * Clears the replaceable calls and the stored energy value, and registers that reset on the first
 * EnsureReset call only.
 */
#include "player/standins.h"

#include "foundation/game_context.h"

void PlayerStandIns::Reset() {
  PlaySound = nullptr;
  GetNenglzhi = nullptr;
  SetNenglzhi = nullptr;
  nenglzhi_ = 0;
}

void PlayerStandIns::EnsureReset() {
  static const bool registered = [] {
    RegisterGameReset([] { Reset(); });
    return true;
  }();
  (void)registered;
}
