// How the player bot answers the stamina window: diamonds first (one at a time, ten stamina
// each), then the ad, and only with neither does it close the window and give up.
#pragma once

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

// The stamina window's button to press next, or null when the window is not up.
const SeenButton* StaminaWindowChoice(const Sight& sight);

}  // namespace splitfire::autoplay
