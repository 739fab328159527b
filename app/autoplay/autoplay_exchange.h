// How the player bot answers the stamina window: diamonds first (one at a time, ten stamina
// each), then the ad, and only with neither does it close the window and give up.
//
// And the coin exchange: on a title visit where no upgrade is affordable it presses the lowest-level
// one anyway, which opens the exchange; there it pays one diamond for coins (or closes the window
// when it owns none). Once one exchange has paid it leaves the window alone for the session, so
// the diamonds go on saving up for weapons.
#pragma once

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

// The stamina window's button to press next, or null when the window is not up.
const SeenButton* StaminaWindowChoice(const Sight& sight);

class CoinExchange {
 public:
  // A level was seen: the next title is a new visit.
  void Saw(const Sight& sight);
  // The button to press next, or null.
  const SeenButton* Next(const Sight& sight);
  void Pressed(const SeenButton& button);
  bool Paid() const { return paid_; }

 private:
  bool paid_ = false;
  bool asked_ = false;  // the window was asked for on this visit of the title
};

}  // namespace splitfire::autoplay
