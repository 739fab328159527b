// Pauses play when the player asks (P, the Pause key, a controller's Start) or the window
// loses the focus, and resumes on the same keys. Only a level in play pauses: the title and
// the screens that already hold the game (perk choice, revive) are left alone.
#pragma once

#include "foundation/mono.h"

class PauseHook final : public Mono {
 public:
  bool CanPause() const;

 protected:
  void on_frame() override;
};
