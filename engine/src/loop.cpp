/*
 * Runs frames of a fixed length, numbered from 1 for both hooks, until `max_frames` is reached (0
 * means no limit) or `after_frame` returns false.
 */
#include "engine/loop.h"

#include "engine/context.h"

namespace engine {

std::uint64_t run_headless(Context& context, const HeadlessRun& run) {
  std::uint64_t frame = 0;
  while (run.max_frames == 0 || frame < run.max_frames) {
    if (run.before_frame) run.before_frame(frame + 1);
    context.frame(kHeadlessFrameSeconds);
    ++frame;
    if (run.after_frame && !run.after_frame(frame)) break;
  }
  return frame;
}

}  // namespace engine
