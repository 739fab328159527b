#include "app/autoplay/autoplay_tutorial.h"

namespace splitfire::autoplay {

const SeenButton* TutorialChoice(const Sight& sight) {
  // Both upgrade pointers stand over the fire-power cell.
  if (sight.tutorial_pointer != 1 && sight.tutorial_pointer != 2) return nullptr;
  const SeenButton* fire_power = sight.button(Role::Upgrade, 1);
  return fire_power && fire_power->hinted ? fire_power : nullptr;
}

}  // namespace splitfire::autoplay
