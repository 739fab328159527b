/*
 * Hands out one shared tally and, on first use, registers the reset that zeroes it.
 */
#include "meta/daily_tally.h"

#include "foundation/game_context.h"

DailyTally& DailyTally::Get() {
  static DailyTally tally;
  static const bool registered = [] {
    RegisterGameReset([] { tally = {}; });
    return true;
  }();
  (void)registered;
  return tally;
}
