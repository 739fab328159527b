// Rays drawn from their geometry instead of from texels. A picture of rays is large, mostly
// clear and usually turning: sampling it read a megabyte a frame from memory gone cold while
// the window slept, and worked out an angle for every pixel. Here each row finds where it
// crosses each ray's edges, skips the gaps between the rays without touching them, and
// works the rest out from the distances to the edges and to the centre.
#pragma once

#include <array>
#include <cstdint>

namespace engine::detail {

inline constexpr int kMaxRays = 64;

// In the picture's texels, angles in radians from the +u axis turning towards +v.
struct SoftRays {
  float cx = 0, cy = 0;          // the centre
  float radius = 1;              // where the colour has faded to nothing
  int count = 1;                 // rays (at most kMaxRays), one every 2 pi / count, the first from angle 0
  float width = 0.5f;            // of each ray, less than 2 pi / count
  float alpha = 1;               // at the centre
  std::uint32_t rgb = 0xFFFFFF;  // straight
};

// The rows of one draw of rays: pixel 0 of a row samples the texel point (u, v) and each next
// pixel i the point (u + i du, v + i dv), 16.16, with `px_per_texel` output pixels a texel
// (edges are anti-aliased one output pixel wide).
class SoftRaysRows {
 public:
  // `narrow`: a part of a row far from the centre passes over the rays it cannot meet (the
  // same texels either way; off only to check that).
  SoftRaysRows(const SoftRays& rays, std::int64_t du, std::int64_t dv, float px_per_texel,
               bool narrow = true);

  // Pixels i in [first, first + n) of the row whose pixel 0 samples (u, v): writes the
  // premultiplied texels of the runs where something may show into out[i - first] (out holds
  // n + 8) and their [begin, end) offsets from `first`, in order, into `runs` (room for
  // 2 x count); returns how many runs. A pixel's texel depends on its row and its i only,
  // not on which part of the row is asked for.
  int row(std::uint32_t* out, std::int32_t* runs, int first, int n, std::int64_t u, std::int64_t v) const;

 private:
  struct Edges {  // a ray's two edges: the distance inside each is a + b i along a row
    double sin0, cos0, sin1, cos1;
    double b0, b1;          // (the same on every row)
    double inv_b0, inv_b1;  // 0 where b is
  };
  SoftRays rays_;
  double du_, dv_, px_, margin_;
  double reach_;  // how far outside an edge a pixel of a part of a row may be taken, and more
  double cos_half_width_, sin_half_width_;
  bool narrow_;
  std::array<Edges, kMaxRays> edges_;
  // The direction of each ray's middle, apart: every row asks all of them whether it may meet them.
  std::array<double, kMaxRays> cos_mid_, sin_mid_;
};

}  // namespace engine::detail
