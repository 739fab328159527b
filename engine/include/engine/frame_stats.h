// How smooth a run was: the intervals between presented frames in a window, the update and
// draw time of each frame headless. Kept as a fixed histogram so that a run of hours costs
// the same memory as a run of seconds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/context.h"

namespace engine {

class FrameStats : public Context::Service {
 public:
  static FrameStats& of(Context& context);
  static FrameStats* find(Context& context);

  void add(double ms);
  std::uint64_t count() const { return count_; }
  // The q-th quantile (0..1), to the histogram's 0.05 ms steps; the largest interval exactly.
  double quantile(double q) const;
  double max() const { return max_; }

  // Milliseconds from the start of the process to the first frame on screen (windowed runs).
  std::optional<double> first_frame_ms;

 private:
  static constexpr double kStepMs = 0.05;
  static constexpr std::size_t kBins = 4000;  // 0 .. 200 ms; longer ones count in the last
  std::array<std::uint32_t, kBins> bins_{};
  std::uint64_t count_ = 0;
  double max_ = 0;
};

// Milliseconds since this process started (from the kernel's record of its start).
double ms_since_process_start();

}  // namespace engine
