// What changed between two frames' draws, as areas to redraw. A pixel outside every draw
// that differs sees the same draws in the same order in both frames, so it keeps its bytes.
#pragma once

#include <vector>

#include "soft_raster.h"

namespace engine::detail {

// Disjoint areas covering every pixel that the change from `before` to `after` may touch,
// in rows of `band` pixels (an x-range each, vertically merged where the ranges agree).
// `opaque`, when given, carries the draws' opaque boxes from frame to frame: those of `before`
// on entry (as the last call left them, for the same list), those of `after` on return; a
// draw unchanged between the two keeps its box instead of working it out again.
std::vector<PixelBox> soft_damage(const std::vector<SoftCommand>& before,
                                  const std::vector<SoftCommand>& after, int w, int h, int band = 32,
                                  std::vector<PixelBox>* opaque = nullptr);

}  // namespace engine::detail
