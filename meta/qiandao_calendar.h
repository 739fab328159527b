// What the sign-in calendar shows for a count of claimed days: five cells of the current
// group of five, the cells before the next day to claim masked as claimed, and the two bars.
#pragma once

#include <array>

struct QiandaoCalendar {
  std::array<int, 5> days{};      // the day number each cell shows
  std::array<bool, 5> claimed{};  // a cell before the next day to claim
  int nextCell = 0;               // the cell of the next day to claim
  float dayBar = 0;               // 0.2 per cell up to the next one
  float trackBar = 0;             // days on the 35-day track

  static QiandaoCalendar For(int qiandaoTianshu, int tongjiZhou);
};

// The track counts that are milestones (weeks one, three and five).
bool IsTrackMilestone(int tongjiZhou);
