// Our own software rasteriser for headless frames. SDL's software renderer blends scaled,
// tinted pictures through its generic per-pixel path (about 11 ns a pixel here, 18 ms for a
// busy 540 x 960 frame); this one samples nearest texels through the inverse affine map
// and blends premultiplied pixels two channels at a time. Integer arithmetic after the
// per-row set-up, so frames are identical run to run.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "soft_rays.h"

namespace engine::detail {

// Per row, [begin, end) column pairs that hold every texel that is not clear. Blending a
// clear premultiplied texel leaves the pixel as it was, so what lies between runs can be
// skipped without changing a byte; gaps too short to pay for a new run are kept inside one.
struct SoftRuns {
  std::vector<std::int32_t> pairs;  // row after row
  std::vector<std::int32_t> first;  // per row, its first pair's index in `pairs`; then the end
  bool empty() const { return first.empty(); }
  void build(const std::uint32_t* px, int w, int h);
  // Calls f(begin, end) for each run of row y clipped to [lo, hi).
  template <class F>
  void each(int y, int lo, int hi, F&& f) const {
    for (int i = first[y]; i < first[y + 1]; i += 2) {
      const int b = pairs[i] > lo ? pairs[i] : lo, e = pairs[i + 1] < hi ? pairs[i + 1] : hi;
      if (b < e) f(b, e);
    }
  }
};

// A number no other picture made in this run has. Commands and stored outputs name their
// picture by it, so one freed and another made at its address never pass for each other.
// A copy is another picture.
struct SoftImageId {
  std::uint64_t value = next();
  SoftImageId() = default;
  SoftImageId(const SoftImageId&) : value(next()) {}
  SoftImageId& operator=(const SoftImageId&) {
    value = next();
    return *this;
  }
  static std::uint64_t next() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }
};

// Premultiplied 0xAARRGGBB.
struct SoftImage {
  SoftImageId id;
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  bool opaque = false;  // every pixel has full alpha: untinted 1:1 rows are plain copies
  bool solid = false;   // every pixel is the same: rows are fills
  // Per row, what a draw reads of it before its texels, side by side: a draw's rows walk one
  // stream of memory (cold after the window slept between frames), not three or four.
  struct Row {
    // The first and one past the last texel that is not clear: spans skip the rest.
    std::int32_t begin, end;
    // Every texel of the row is this colour, which shows: a row not turned is a fill, which
    // reads no texels. 0 otherwise (a row that is clear has no texels to fill).
    std::uint32_t colour;
    // The row's first pair in `runs.pairs`; the next row's (one more Row at the end) ends it.
    std::int32_t runs;
  };
  std::vector<Row> rows;  // h + 1 of them (the last only ends the runs), or none
  // Per row, the longest run of opaque texels: what a draw surely hides.
  std::vector<std::int32_t> opaque_begin, opaque_end;
  // The runs of texels that are not clear (see SoftRuns): a sparse picture blended 1:1
  // touches only those.
  SoftRuns runs;
  // Every row is of one colour (a vertical gradient; see Row::colour).
  bool rows_uniform = false;
  // Worked out from the rays' geometry where sampled (w x h texels, none of them kept).
  std::optional<SoftRays> rays;
  // The picture at half the size, made the first time it is drawn shrunk to less than half
  // (see soft_half); it lives as long as this one.
  mutable std::shared_ptr<const SoftImage> half;
};

// The picture at half its size (each texel the mean of a 2 x 2 block), made once; null for a
// picture too small to halve or without texels. A draw shrunk to less than half samples it
// instead: nearest texels that far apart read scattered memory and shimmer as they move.
const SoftImage* soft_half(const SoftImage& full);

// A picture of rays of w x h texels (see SoftRays).
SoftImage soft_rays_image(int w, int h, const SoftRays& rays);

struct SoftTarget {
  std::uint32_t* px = nullptr;
  int w = 0, h = 0, pitch = 0;  // pitch in pixels
  int clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;
  int origin_x = 0, origin_y = 0;  // the output pixel that px points at
  // Columns actually written; the clip alone decides where each row's sampling starts.
  int window_x0 = INT_MIN, window_x1 = INT_MAX;
};

// Whole output pixels [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool operator==(const PixelBox&) const = default;
};

// Keeps only the part of a picture inside a sweep around its centre (radial fill): angles
// in degrees clockwise from the top, in the picture's own space.
struct RadialMask {
  float start = 0, sweep = 360;
  bool operator==(const RadialMask&) const = default;
};

// Per row of a w x h premultiplied picture, the first and one past the last texel not clear.
void soft_row_extents(const std::uint32_t* px, int w, int h, std::vector<std::int32_t>& begin,
                      std::vector<std::int32_t>& end);

SoftImage soft_from_straight(const std::uint32_t* argb, int w, int h, int pitch_px);

// `src` in texels of `image`; `map` from the local space to output pixels; `rect` in the
// local space (its (x, y) corner gets the source's top-left).
void soft_draw(SoftTarget& target, const SoftImage& image, Rect src, const Affine2& map, Rect rect,
               Color tint, const RadialMask* mask = nullptr);

// Draws are recorded during the frame and run at its end in horizontal bands on a few
// threads. Each pixel still sees the same draws in the same order, so the bytes do not
// depend on the number of threads.
// The picture is not owned: whoever records a command keeps its picture alive while the
// command is (the renderer, until the frame after the picture left its caches).
struct SoftCommand {
  const SoftImage* image = nullptr;
  std::uint64_t image_id = 0;  // image->id, readable after the picture is gone
  Rect src, rect;
  Affine2 map;
  Color tint;
  bool masked = false;
  RadialMask mask;
  int clip_x0, clip_y0, clip_x1, clip_y1;
  bool operator==(const SoftCommand& o) const {
    const Affine2 &a = map, &b = o.map;
    return image_id == o.image_id && src == o.src && rect == o.rect && a.a == b.a && a.b == b.b &&
           a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty && tint == o.tint && masked == o.masked &&
           (!masked || mask == o.mask) && clip_x0 == o.clip_x0 && clip_y0 == o.clip_y0 &&
           clip_x1 == o.clip_x1 && clip_y1 == o.clip_y1;
  }
  void set_image(const SoftImage& picture) {
    image = &picture;
    image_id = picture.id.value;
  }
};

// The draw paints every pixel of a w x h target with an opaque texel, so whatever was there
// before does not show (the clear before it can be skipped).
bool covers_opaquely(const SoftCommand& command, int w, int h);

// The two commands paint the same pixels: equal, or one moved by less than a pixel onto the
// same texels (a slow scroll changes the screen only when it crosses a texel).
bool soft_same_pixels(const SoftCommand& a, const SoftCommand& b);

// The pixels a command may paint (its bounding box within its clip).
PixelBox soft_box(const SoftCommand& command);
// Pixels the command surely paints with opaque texels (empty when it cannot tell): whatever
// was drawn there before it does not show.
PixelBox soft_opaque_box(const SoftCommand& command);

// True when the command samples its picture 1:1 with no tint and no mask: its rows are
// already plain blend runs.
bool soft_is_copy(const SoftCommand& command);

// n premultiplied pixels over dst.
void soft_blend(std::uint32_t* dst, const std::uint32_t* src, int n);

class SoftCache;

// threads: 0 picks from the frame's work (at most 4), 1 runs on the calling thread only.
// With a cache, draws that repeat from the last frame are blended from their stored output.
void soft_execute(std::uint32_t* px, int w, int h, int pitch, const std::vector<SoftCommand>& commands,
                  int threads = 0, SoftCache* cache = nullptr);
// Only the given areas (disjoint), each drawn as if the whole frame were: the same bytes there.
void soft_execute_areas(std::uint32_t* px, int pitch, const std::vector<SoftCommand>& commands,
                        const std::vector<PixelBox>& areas, int threads = 0, SoftCache* cache = nullptr);

}  // namespace engine::detail
