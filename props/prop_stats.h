// What the run's summary reports of drops and power-ups: energy blocks collected, and how
// often each power-up started (a renewal is not a start). Cleared with the game context.
#pragma once

#include <map>
#include <string>

struct PropStats {
  static inline int pickups = 0;
  static inline std::map<std::string, int> powerups;

  static void Reset() {
    pickups = 0;
    powerups.clear();
  }
  // Registers Reset with the game-context reset, once.
  static void EnsureReset();
};
