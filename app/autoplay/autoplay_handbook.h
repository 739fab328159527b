// The player bot's look at the handbook, once a session on the title: the side menu, the
// handbook's list, then both closed again the way they came.
#pragma once

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

class HandbookVisit {
 public:
  // The button to press next, or null once the visit is over (or nothing of it is on screen).
  const SeenButton* Next(const Sight& sight);
  bool Done() const { return done_; }

 private:
  bool done_ = false;
  bool seen_list_ = false;
};

}  // namespace splitfire::autoplay
