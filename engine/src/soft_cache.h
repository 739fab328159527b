// Draws that repeat frame after frame (the background, a dimmed screen, panels) resample
// and tint the same texels every time. Over a clear target a premultiplied draw leaves
// exactly its own pixels, so those pixels, kept, blend 1:1 later to the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
};

struct SoftCommandHash {
  std::size_t operator()(const SoftCommand& c) const;
};

class SoftCache {
 public:
  // A draw whose box holds more than `magnified` times the texels it samples is not stored.
  explicit SoftCache(std::size_t byte_cap = std::size_t{12} << 20, int keep_frames = 30, double magnified = 2)
      : cap_(byte_cap), keep_(keep_frames), magnified_(magnified) {}

  // One entry per command: its stored output when the same command was also drawn the
  // frame before (stored now, on that second sight), else null.
  void prepare(const std::vector<SoftCommand>& commands, std::vector<const SoftCached*>& out);
  std::size_t bytes() const { return bytes_; }
  void clear();

 private:
  struct Stored {
    SoftCommand command;
    std::size_t hash;
    std::uint64_t last_used;
    std::size_t last_index;  // its place in the frame that last drew it
    SoftCached out;
  };
  // What the last frame knew of the command at each place: nothing to store (a fill, a
  // copy), seen for the first time, or stored.
  struct Known {
    enum Kind : std::uint8_t { kNotStored, kOnce, kStored } kind;
    Stored* stored;
  };

  Stored* find(const SoftCommand& c, std::size_t hash) const;
  Stored* store(const SoftCommand& c, std::size_t hash, std::size_t index);
  // The command seen for the first time in the last frame that equals c, or -1.
  std::ptrdiff_t once_last_frame(const SoftCommand& c, std::size_t hash) const;
  void add_once(std::size_t hash, std::size_t index);

  // Stored outputs only: the commands that move are new every frame and never come here.
  std::vector<std::unique_ptr<Stored>> stored_;
  std::unordered_multimap<std::size_t, Stored*> by_hash_;
  // The last frame's commands in a row, and what was known of each: most commands equal one
  // at their place there, or at a place shifted by the draws that came or went before them,
  // and are recognised by one compare in memory read in order.
  std::vector<SoftCommand> last_;
  std::vector<Known> known_last_, known_now_;
  // The commands seen for the first time, by hash, as places in their frame's list (an open
  // table of place + 1, 0 for empty): the last frame's to look up, this frame's to fill.
  std::vector<std::uint32_t> once_last_, once_now_;
  std::vector<std::size_t> hash_last_, hash_now_;  // per place, valid where the table names it
  std::size_t cap_, bytes_ = 0;
  int keep_;
  double magnified_;
  std::uint64_t frame_ = 0;
};

// Blends a stored output over the target, rows [y0, y1) and columns [x0, x1) only.
void soft_blend_cached(std::uint32_t* px, int pitch, const SoftCached& cached, PixelBox area);

}  // namespace engine::detail
