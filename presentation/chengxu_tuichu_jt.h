// The device's back, home and menu keys (Escape, Home and Menu on the desktop) quit the game,
// unless a quit handler takes over.
#pragma once

#include <functional>

#include "foundation/mono.h"

class ChengxuTuichuJt final : public Mono {
 public:
  // Takes over quitting while set; none is set by the game itself.
  static inline std::function<void()> gameQuitDelegate;

 protected:
  void on_frame() override;
};
