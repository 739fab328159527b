/*
 * Walks the settings round one press at a time, picking each button from what is on screen and
 * what was pressed so far. Progress moves in Pressed, so a press not reported there is picked
 * again. Outside the window SideMenuTrip leads in or, once closed_ is set, back out and ends the
 * visit.
 */
#include "app/autoplay/autoplay_settings.h"

#include "app/autoplay/autoplay_side_menu.h"

namespace splitfire::autoplay {

const SeenButton* SettingsVisit::Next(const Sight& sight) {
  if (done_) return nullptr;
  if (sight.button(Role::SettingsClose)) return InWindow(sight);
  return SideMenuTrip(sight, Role::OpenSettings, closed_, done_);
}

const SeenButton* SettingsVisit::InWindow(const Sight& sight) {
  // A flip stays on screen; the bot's pause between presses of one button lets it show.
  if (sound_flips_ < 2) return sight.button(Role::SettingsSound);
  if (music_flips_ < 2) return sight.button(Role::SettingsMusic);
  const SeenButton* current = nullptr;
  for (const SeenButton& b : sight.buttons)
    if (b.role == Role::SettingsLanguage && b.hinted) current = &b;
  // With slot 1 marked and slot 2 the first other one listed, 2 is pressed, then 1 once the mark
  // stands on 2. With no mark home_ stays 0 and the languages are left alone.
  if (away_ == 0) {
    if (current) home_ = current->slot;
    if (home_ != 0)
      for (const SeenButton& b : sight.buttons)
        if (b.role == Role::SettingsLanguage && b.slot != home_) return &b;
  } else if (!back_home_) {
    // Back once the other language shows as chosen.
    return current && current->slot == away_ ? sight.button(Role::SettingsLanguage, home_) : nullptr;
  }
  return sight.button(Role::SettingsClose);
}

void SettingsVisit::Pressed(const SeenButton& button) {
  switch (button.role) {
    case Role::SettingsSound:
      ++sound_flips_;
      break;
    case Role::SettingsMusic:
      ++music_flips_;
      break;
    case Role::SettingsLanguage:
      if (away_ == 0)
        away_ = button.slot;
      else
        back_home_ = true;
      break;
    case Role::SettingsClose:
      closed_ = true;
      break;
    default:
      break;
  }
}

}  // namespace splitfire::autoplay
