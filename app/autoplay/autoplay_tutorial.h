// How the player bot follows the tutorial: it presses what the pointer shows when it can (the
// fire-power upgrade once the coins pay for it); otherwise it plays on as it would.
#pragma once

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

const SeenButton* TutorialChoice(const Sight& sight);

}  // namespace splitfire::autoplay
