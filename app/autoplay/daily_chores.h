// The bot's round of the daily screens on the title: it opens a screen whose button is
// marked, presses every marked claim (and the free spin), confirms each reward and closes
// the screen once nothing there is marked.
#pragma once

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

// The button to press next for the daily chores, or null when there is none.
const SeenButton* DailyChore(const Sight& sight);

}  // namespace splitfire::autoplay
