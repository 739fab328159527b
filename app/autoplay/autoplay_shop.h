// What the player bot does in the weapon shop, by what the screen shows. On the title, when the
// weapons button's hint says something there is affordable, it opens the panel once per visit
// of the title: buys the cheapest weapon its diamonds pay for (a weapon whose lock only explains
// that it is not sold there is not tried again), selects what it bought, buys the cheapest
// affordable upgrade of the selected weapon (one per visit, so the ship's upgrades get coins
// too), and closes the panel. A try-out whose button shows the gift is taken; an ad never is.
#pragma once

#include <set>

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

class ShopPlan {
 public:
  struct Step {
    bool handled = false;  // the shop has the screen: press `button`, or wait (null)
    const SeenButton* button = nullptr;
  };
  // Every look, whatever else is on screen.
  void Saw(const Sight& sight);
  // The next press in the shop, given the look of this frame.
  Step Next(const Sight& sight);
  // The bot pressed `button` (a step is only taken once its button has settled).
  void Pressed(const SeenButton& button);

 private:
  Step InPanel(const Sight& sight);

  bool visited_ = false;        // the panel was opened on this visit of the title
  bool upgraded_ = false;       // an upgrade was bought on this visit
  bool bought_ = false;         // a weapon was bought on this visit
  bool tried_out_ = false;      // the free try-out was asked for
  int buying_ = -1;             // the slot whose lock was pressed last
  int to_select_ = -1;          // bought, not yet selected
  std::set<int> not_for_sale_;  // slots whose lock showed the tip instead of a price window
};

}  // namespace splitfire::autoplay
