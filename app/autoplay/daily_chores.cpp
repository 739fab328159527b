/*
 * Each call picks one button from a fresh Sight and keeps no state, so the round advances by
 * calling again. The pointer aims into sight.buttons and dies with it.
 */
#include "app/autoplay/daily_chores.h"

namespace splitfire::autoplay {

namespace {

const SeenButton* FirstMarked(const Sight& sight, Role role) {
  for (const SeenButton& b : sight.buttons)
    if (b.role == role && b.hinted) return &b;
  return nullptr;
}

}  // namespace

const SeenButton* DailyChore(const Sight& sight) {
  if (const SeenButton* ok = sight.button(Role::DailyDismiss)) return ok;
  if (const SeenButton* claim = FirstMarked(sight, Role::DailyClaim)) return claim;
  if (const SeenButton* spin = FirstMarked(sight, Role::WheelSpin)) return spin;
  if (const SeenButton* close = sight.button(Role::DailyClose)) return close;
  // Unmarked screens stay shut, which ends the round.
  if (sight.button(Role::Start)) return FirstMarked(sight, Role::DailyOpen);
  return nullptr;
}

}  // namespace splitfire::autoplay
