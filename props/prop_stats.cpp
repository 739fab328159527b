/*
 * Registers the counters' reset once, through a local static's initialiser.
 */
#include "props/prop_stats.h"

#include "foundation/game_context.h"

void PropStats::EnsureReset() {
  static const bool registered = [] {
    RegisterGameReset([] { Reset(); });
    return true;
  }();
  (void)registered;
}
