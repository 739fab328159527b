// Draws that repeat frame after frame (the background, a dimmed screen, panels) resample
// and tint the same texels every time. Over a clear target a premultiplied draw leaves
// exactly its own pixels, so those pixels, kept, blend 1:1 later to the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "soft_raster.h"

namespace engine::detail {

// A draw's output over a clear target, inside its box.
struct SoftCached {
  PixelBox box;
  std::vector<std::uint32_t> px;                 // box-sized rows
  std::vector<std::int32_t> row_begin, row_end;  // per row, the part that is not clear
  std::vector<std::uint8_t> row_opaque;          // that part hides what is under it: a copy
  SoftRuns runs;                                 // else only these are blended
  std::uint64_t last_used = 0;
  bool ready = false;  // seen once only so far: nothing stored
};

struct SoftCommandHash {
  std::size_t operator()(const SoftCommand& c) const;
};

class SoftCache {
 public:
  explicit SoftCache(std::size_t byte_cap = std::size_t{12} << 20, int keep_frames = 30)
      : cap_(byte_cap), keep_(keep_frames) {}

  // One entry per command: its stored output when the same command was also drawn the
  // frame before (stored now, on that second sight), else null.
  void prepare(const std::vector<SoftCommand>& commands, std::vector<const SoftCached*>& out);
  std::size_t bytes() const { return bytes_; }
  void clear();

 private:
  using Entries = std::unordered_map<SoftCommand, SoftCached, SoftCommandHash>;
  Entries entries_;
  // Per command of the last frame, its entry (null for none): most commands equal the one
  // at their place in the last frame, and find their entry without hashing.
  std::vector<Entries::value_type*> last_, now_;
  std::size_t cap_, bytes_ = 0;
  int keep_;
  std::uint64_t frame_ = 0;
};

// Blends a stored output over the target, rows [y0, y1) and columns [x0, x1) only.
void soft_blend_cached(std::uint32_t* px, int pitch, const SoftCached& cached, PixelBox area);

}  // namespace engine::detail
