// The player bot's look at the handbook on the title, on the first visit of the title and
// again every other visit (kinds are met and rewards come with play): the side menu, both pages
// of the list, the page of each met kind it has not looked at yet in the session and of each
// whose bar is full (a reward waits), each reward there claimed, then all of it closed again the
// way it came.
#pragma once

#include <set>
#include <utility>

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

class HandbookVisit {
 public:
  static constexpr int kVisitsBetweenLooks = 2;

  // A new visit of the title begins.
  void NewTitleVisit();
  // The button to press next, or null once the visit is over (or nothing of it is on screen).
  const SeenButton* Next(const Sight& sight);
  void Pressed(const SeenButton& button);
  bool Done() const { return done_; }

 private:
  const SeenButton* InList(const Sight& sight);

  int title_visits_ = 0;
  bool done_ = false;
  bool closed_list_ = false;
  int page_ = 0;
  bool turned_ = false;                   // went on to the next page
  bool came_back_ = false;                // and back
  std::set<std::pair<int, int>> opened_;  // (page, cell) looked at on this visit
  std::set<std::pair<int, int>> looked_;  // and in the session
};

}  // namespace splitfire::autoplay
