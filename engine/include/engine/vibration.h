// The device's short vibration. A desktop or a browser has no vibrator: the call gives the
// game controllers that are plugged in a light rumble and does nothing else.
#pragma once

#include <cstdint>

#include "engine/context.h"

namespace engine {

class Vibration : public Context::Service {
 public:
  // The context's service, installed on first use.
  static Vibration& of(Context& context);

  void vibrate_short();
  std::uint64_t calls() const { return calls_; }
  // Controllers that took the last call (0 without any, and always in a headless run).
  int last_rumbled() const { return last_rumbled_; }

 private:
  std::uint64_t calls_ = 0;
  int last_rumbled_ = 0;
};

}  // namespace engine
