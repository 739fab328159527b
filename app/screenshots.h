// Headless screenshots from the command line: the last frame (--screenshot PATH) and every
// N-th frame as numbered files (--screenshot-every N DIR), at --screenshot-size.
#pragma once

#include <cstdint>

#include "app/options.h"

namespace engine {
class Context;
}

namespace splitfire {

class Screenshots {
 public:
  // Installs a software renderer when any screenshot is asked for.
  Screenshots(engine::Context& context, const Options& options);
  bool wanted() const { return renderer_ != nullptr; }
  // After each frame; false when a write failed (the message is in the log).
  bool after_frame(std::uint64_t frame);
  // After the last frame.
  bool finish();

 private:
  const Options& options_;
  engine::Context* context_;
  void* renderer_ = nullptr;
};

}  // namespace splitfire
