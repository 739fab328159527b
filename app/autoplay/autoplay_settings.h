// The player bot's round of the settings, once a session on the title: the side menu, the
// settings window, each switch flipped and flipped back, another language chosen and then
// the one it was (only when the window marks the current one, so the bot can find its way
// back), the window closed and the menu put away.
#pragma once

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

class SettingsVisit {
 public:
  // The button to press next, or null once the visit is over (or nothing of it is on screen).
  const SeenButton* Next(const Sight& sight);
  void Pressed(const SeenButton& button);
  bool Done() const { return done_; }

 private:
  const SeenButton* InWindow(const Sight& sight);

  int sound_flips_ = 0;
  int music_flips_ = 0;
  int home_ = 0;  // the language button marked when the window opened (0: none marked)
  int away_ = 0;  // the other language chosen
  bool back_home_ = false;
  bool closed_ = false;
  bool done_ = false;
};

}  // namespace splitfire::autoplay
