// The headless back end: the same frame loop as the window, without a window or a sound
// device, at a fixed frame time of 1/60 s, as fast as the CPU allows.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Context;

inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

struct HeadlessRun {
  std::uint64_t max_frames = 0;  // 0: until `after_frame` says stop
  // Called before every frame with the frame number about to run (1-based).
  std::function<void(std::uint64_t frame)> before_frame;
  // Called after every frame with the frame number (1-based); return false to stop.
  std::function<bool(std::uint64_t frame)> after_frame;
};

// Returns the number of frames run.
std::uint64_t run_headless(Context& context, const HeadlessRun& run);

}  // namespace engine
