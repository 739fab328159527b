// What the daily features paid out during this run, for the run's summary line. The save
// keeps balances, not how they were earned, so the counts are kept here.
#pragma once

struct DailyTally {
  int tasksClaimed = 0;  // activity tasks and stages of the staged tasks
  int bountiesClaimed = 0;
  int wheelSpins = 0;
  int wheelAdSpins = 0;  // of them, spins paid with an ad
  int giftsDoubled = 0;  // seven-day gifts claimed twice over through an ad
  int lotteryDraws = 0;

  // The run's tally; cleared with the game context.
  static DailyTally& Get();
};
