/*
 * Turns a count of claimed days and a track count into plain display values, without reading or
 * changing the save.
 */
#include "meta/qiandao_calendar.h"

#include <algorithm>

namespace {
constexpr int kCells = 5;
constexpr int kTrackDays = 35;
}  // namespace

QiandaoCalendar QiandaoCalendar::For(int qiandaoTianshu, int tongjiZhou) {
  QiandaoCalendar c;
  c.trackBar = std::clamp(static_cast<float>(tongjiZhou) / kTrackDays, 0.0f, 1.0f);
  // Integer division rounds down to a group of five: 7 gives base 5, days 6 to 10, nextCell 2 and
  // dayBar 0.6.
  const int base = qiandaoTianshu <= 0 ? 0 : qiandaoTianshu / kCells * kCells;
  const int next = std::max(qiandaoTianshu + 1, 1);
  for (int k = 0; k < kCells; ++k) {
    c.days[k] = base + 1 + k;
    if (c.days[k] == next) c.nextCell = k;
  }
  for (int k = 0; k < c.nextCell; ++k) c.claimed[k] = true;
  c.dayBar = 0.2f * static_cast<float>(c.nextCell + 1);
  return c;
}

bool IsTrackMilestone(int tongjiZhou) { return tongjiZhou == 7 || tongjiZhou == 21 || tongjiZhou == 35; }
