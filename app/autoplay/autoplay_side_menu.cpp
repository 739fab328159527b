/*
 * Takes the entry being in sight as the sign that the menu is out, so the same MenuButton press
 * serves both ways.
 */
#include "app/autoplay/autoplay_side_menu.h"

namespace splitfire::autoplay {

const SeenButton* SideMenuTrip(const Sight& sight, Role entry, bool returning, bool& done) {
  if (done) return nullptr;
  const SeenButton* shown = sight.button(entry);
  if (returning) {
    if (shown) return sight.button(Role::MenuButton);
    done = true;
    return nullptr;
  }
  return shown ? shown : sight.button(Role::MenuButton);
}

}  // namespace splitfire::autoplay
