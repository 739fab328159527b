// The rewarded ads the player bot watches besides the stamina one: the first time in a session
// that a panel offers its ad next to the plain button (the tripled level reward, the boosted
// revive, the tripled wheel prize, the doubled seven-day gift), it takes the ad; after that the
// plain button, as a player who has seen what the ad gives. Once the day's free spin of the wheel
// is gone it opens the wheel again (once a session) and spins it through the ad. Kept rare so that play
// stays close to what plain play earns.
#pragma once

#include <set>

#include "app/autoplay/autoplay_view.h"

namespace splitfire::autoplay {

class AdPlan {
 public:
  // `plain`, or the ad offered beside it when that ad has not been watched yet this session.
  const SeenButton* Instead(const Sight& sight, const SeenButton* plain);
  // On the title: the wheel's button, when the wheel is to be opened for its ad spin.
  const SeenButton* WheelAgain(const Sight& sight) const;
  void Pressed(const SeenButton& button);
  int Watched() const { return static_cast<int>(watched_.size()); }

 private:
  std::set<Role> watched_;
  bool wheel_reopened_ = false;
};

}  // namespace splitfire::autoplay
