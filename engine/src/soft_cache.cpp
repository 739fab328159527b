#include "soft_cache.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {

namespace {

inline void mix(std::size_t& h, std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
// (memcpy rather than std::bit_cast: the web toolchain's library has no bit_cast)
inline std::uint64_t bits(float f) {
  f += 0.0f;  // -0 is 0
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

std::size_t SoftCommandHash::operator()(const SoftCommand& c) const {
  std::size_t h = std::hash<std::uint64_t>{}(c.image_id);
  for (float f : {c.src.x, c.src.y, c.src.w, c.src.h, c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.map.a,
                  c.map.b, c.map.c, c.map.d, c.map.tx, c.map.ty, c.tint.r, c.tint.g, c.tint.b, c.tint.a})
    mix(h, bits(f));
  if (c.masked) mix(h, bits(c.mask.start) << 32 | bits(c.mask.sweep));
  mix(h, static_cast<std::uint64_t>(c.clip_x0) << 32 | static_cast<std::uint32_t>(c.clip_y0));
  mix(h, static_cast<std::uint64_t>(c.clip_x1) << 32 | static_cast<std::uint32_t>(c.clip_y1));
  return h;
}

SoftCache::Stored* SoftCache::find(const SoftCommand& c, std::size_t hash) const {
  auto [it, end] = by_hash_.equal_range(hash);
  for (; it != end; ++it)
    if (it->second->command == c) return it->second;
  return nullptr;
}

SoftCache::Stored* SoftCache::store(const SoftCommand& c, std::size_t hash, std::size_t index) {
  // (a command drawn twice in a frame comes here twice)
  if (Stored* e = find(c, hash)) return e;
  const PixelBox box = soft_box(c);
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  const std::size_t size = static_cast<std::size_t>(w) * h * 4;
  if (bytes_ + size > cap_) return nullptr;
  auto stored = std::make_unique<Stored>(Stored{c, hash, frame_, index, {}});
  SoftCached& e = stored->out;
  e.box = box;
  e.px.assign(size / 4, 0);
  SoftTarget t{e.px.data(), w, h, w, box.x0, box.y0, box.x1, box.y1, box.x0, box.y0};
  soft_draw(t, *c.image, c.src, c.map, c.rect, c.tint, c.masked ? &c.mask : nullptr);
  soft_row_extents(e.px.data(), w, h, e.row_begin, e.row_end);
  e.runs.build(e.px.data(), w, h);
  e.row_opaque.assign(h, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = e.px.data() + static_cast<std::size_t>(y) * w;
    e.row_opaque[y] = std::all_of(row + e.row_begin[y], row + e.row_end[y],
                                  [](std::uint32_t p) { return p >= 0xFF000000u; });
  }
  bytes_ += size;
  Stored* made = stored.get();
  by_hash_.emplace(hash, made);
  stored_.push_back(std::move(stored));
  return made;
}

std::ptrdiff_t SoftCache::once_last_frame(const SoftCommand& c, std::size_t hash) const {
  if (once_last_.empty()) return -1;
  const std::size_t mask = once_last_.size() - 1;
  for (std::size_t k = hash & mask; once_last_[k] != 0; k = (k + 1) & mask) {
    const std::size_t j = once_last_[k] - 1;
    if (hash_last_[j] == hash && last_[j] == c) return static_cast<std::ptrdiff_t>(j);
  }
  return -1;
}

void SoftCache::add_once(std::size_t hash, std::size_t index) {
  const std::size_t mask = once_now_.size() - 1;
  std::size_t k = hash & mask;
  while (once_now_[k] != 0) k = (k + 1) & mask;
  once_now_[k] = static_cast<std::uint32_t>(index + 1);
  hash_now_[index] = hash;
}

void SoftCache::prepare(const std::vector<SoftCommand>& commands, std::vector<const SoftCached*>& out) {
  ++frame_;
  const std::size_t n = commands.size();
  out.assign(n, nullptr);
  known_now_.assign(n, {Known::kNotStored, nullptr});
  std::size_t table = 16;
  while (table < 2 * n) table <<= 1;
  once_now_.assign(table, 0);
  hash_now_.resize(n);
  const std::ptrdiff_t last_n = static_cast<std::ptrdiff_t>(last_.size());
  // How far the last frame's list is shifted against this one where they last agreed.
  std::ptrdiff_t shift = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const SoftCommand& c = commands[i];
    const auto at = static_cast<std::ptrdiff_t>(i);
    const Known* seen = nullptr;
    if (at + shift >= 0 && at + shift < last_n && last_[at + shift] == c)
      seen = &known_last_[at + shift];
    else if (shift != 0 && at < last_n && last_[at] == c)
      seen = &known_last_[at], shift = 0;
    Stored* e = nullptr;
    std::size_t hash = 0;
    if (seen) {
      if (seen->kind == Known::kNotStored) continue;
      e = seen->stored;
      if (seen->kind == Known::kOnce) e = store(c, hash = SoftCommandHash{}(c), i);
    } else {
      // A 1:1 untinted draw already is a blend run, and a solid picture (or a gradient not
      // turned) fills: storing them would only cost memory, and reading it back costs more
      // than filling. A draw that magnifies its picture (the middle of a stretched panel)
      // reads a few texels again and again, in the cache after its first rows, where its
      // stored output, as large as its box, comes from memory gone cold while the window
      // slept between frames.
      const bool fills =
          c.image->solid || (c.image->rows_uniform && c.map.b == 0 && c.map.c == 0 && !c.masked);
      const PixelBox box = soft_box(c);
      const bool magnifies = static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0) >
                             magnified_ * static_cast<double>(c.src.w) * c.src.h;
      if (soft_is_copy(c) || fills || box.empty() || magnifies) continue;
      hash = SoftCommandHash{}(c);
      if ((e = find(c, hash))) {
        if (e->last_used + 1 == frame_) shift = static_cast<std::ptrdiff_t>(e->last_index) - at;
      } else if (std::ptrdiff_t j = once_last_frame(c, hash); j >= 0) {
        shift = j - at;
        e = store(c, hash, i);
      }
    }
    if (!e) {  // seen once only so far (or no room): nothing stored
      known_now_[i] = {Known::kOnce, nullptr};
      add_once(hash, i);
      continue;
    }
    e->last_used = frame_;
    e->last_index = i;
    known_now_[i] = {Known::kStored, e};
    out[i] = &e->out;
  }
  // Stored outputs not drawn for a while go; every one named now was drawn this frame.
  for (std::size_t k = 0; k < stored_.size();) {
    Stored& e = *stored_[k];
    if (frame_ - e.last_used <= static_cast<std::uint64_t>(keep_)) {
      ++k;
      continue;
    }
    bytes_ -= e.out.px.size() * 4;
    for (auto [it, end] = by_hash_.equal_range(e.hash); it != end; ++it)
      if (it->second == &e) {
        by_hash_.erase(it);
        break;
      }
    stored_[k] = std::move(stored_.back());
    stored_.pop_back();
  }
  last_ = commands;
  std::swap(known_last_, known_now_);
  std::swap(once_last_, once_now_);
  std::swap(hash_last_, hash_now_);
}

void SoftCache::clear() {
  stored_.clear();
  by_hash_.clear();
  last_.clear();
  known_last_.clear();
  once_last_.clear();
  bytes_ = 0;
}

void soft_blend_cached(std::uint32_t* px, int pitch, const SoftCached& e, PixelBox area) {
  int w = e.box.x1 - e.box.x0;
  int y0 = std::max(area.y0, e.box.y0), y1 = std::min(area.y1, e.box.y1);
  for (int y = y0; y < y1; ++y) {
    int r = y - e.box.y0;
    int b = std::max(e.row_begin[r], area.x0 - e.box.x0), end = std::min(e.row_end[r], area.x1 - e.box.x0);
    if (b >= end) continue;
    std::uint32_t* dst = px + static_cast<std::ptrdiff_t>(y) * pitch + e.box.x0 + b;
    const std::uint32_t* src = e.px.data() + static_cast<std::size_t>(r) * w + b;
    if (e.row_opaque[r])
      std::memcpy(dst, src, static_cast<std::size_t>(end - b) * 4);
    else
      e.runs.each(r, b, end, [&](int rb, int re) { soft_blend(dst + (rb - b), src + (rb - b), re - rb); });
  }
}

}  // namespace engine::detail
