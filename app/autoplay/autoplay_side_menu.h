// The way to an entry of the title's side menu and back, shared by the bot's visits to the
// screens that menu opens.
#pragma once

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

// Before the screen was opened (`returning` false): slide the menu out, then press `entry`.
// After it was closed again: slide the menu back in; once it is away, sets `done`. Null when
// there is nothing of the way on screen (or `done`).
const SeenButton* SideMenuTrip(const Sight& sight, Role entry, bool returning, bool& done);

}  // namespace splitfire::autoplay
