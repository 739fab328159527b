// What the player bot does in the weapon shop, by what the screen shows. On the title, when the
// weapons button's hint says something there is affordable, it opens the panel once per visit
// of the title: buys the cheapest weapon its diamonds pay for (a weapon whose lock only explains
// that it is not sold there is not tried again), selects what it bought, buys the cheapest
// affordable upgrade of the selected weapon (one per visit, so the ship's upgrades get coins
// too), and closes the panel. Once a session, unless it selected what it bought, owning another
// weapon than the bare ship and the one mounted, it switches to it. A try-out whose button shows
// the gift is taken (once a visit); once the gift is gone, the panel's offer strip gets one
// try-out through its ad a session, on a visit that took no other. Today's offer is looked at
// once a session, and bought (once) on a visit when the title's diamonds pay for its price.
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
  Step InPopup(const Sight& sight);
  bool WantsPopup(const Sight& sight, const SeenButton& open) const;
  bool AdTryOutDue() const { return !ad_tried_ && free_gone_ && !tried_this_visit_; }

  // This visit of the title.
  bool visited_ = false;           // the panel was opened
  bool upgraded_ = false;          // an upgrade was bought
  bool bought_ = false;            // a weapon was bought
  bool tried_this_visit_ = false;  // a try-out was taken
  // This session.
  bool free_gone_ = false;      // the title's try-out button no longer shows the gift
  bool ad_tried_ = false;       // the offer strip's ad try-out was taken
  bool switched_ = false;       // a weapon was selected
  bool offer_bought_ = false;   // today's offer was bought
  int offer_price_ = -1;        // as the try-out popup shows it (-1: not looked at yet)
  int buying_ = -1;             // the slot whose lock was pressed last
  int to_select_ = -1;          // bought, not yet selected
  std::set<int> not_for_sale_;  // slots whose lock showed the tip instead of a price window
};

}  // namespace splitfire::autoplay
