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

void SoftCache::prepare(const std::vector<SoftCommand>& commands, std::vector<const SoftCached*>& out) {
  ++frame_;
  out.assign(commands.size(), nullptr);
  now_.assign(commands.size(), nullptr);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const SoftCommand& c = commands[i];
    Entries::value_type* kv = i < last_.size() && last_[i] && last_[i]->first == c ? last_[i] : nullptr;
    if (!kv) {
      // A 1:1 untinted draw already is a blend run, and a solid picture (or a gradient not
      // turned) fills: storing them would only cost memory, and reading it back costs more
      // than filling.
      const bool fills =
          c.image->solid || (c.image->rows_uniform && c.map.b == 0 && c.map.c == 0 && !c.masked);
      if (soft_is_copy(c) || fills || soft_box(c).empty()) continue;
      kv = &*entries_.try_emplace(c).first;
    }
    now_[i] = kv;
    SoftCached& e = kv->second;
    // (an entry just made was never used: frames count from 1)
    const bool seen_last_frame = e.last_used != 0 && e.last_used + 1 >= frame_;
    e.last_used = frame_;
    if (e.ready) {
      out[i] = &e;
      continue;
    }
    const PixelBox box = soft_box(c);
    std::size_t size = static_cast<std::size_t>(box.x1 - box.x0) * (box.y1 - box.y0) * 4;
    if (!seen_last_frame || bytes_ + size > cap_) continue;
    e.box = box;
    e.px.assign(size / 4, 0);
    SoftTarget t{e.px.data(), box.x1 - box.x0, box.y1 - box.y0, box.x1 - box.x0, box.x0,
                 box.y0,      box.x1,          box.y1,          box.x0,          box.y0};
    soft_draw(t, *c.image, c.src, c.map, c.rect, c.tint, c.masked ? &c.mask : nullptr);
    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    soft_row_extents(e.px.data(), w, h, e.row_begin, e.row_end);
    e.runs.build(e.px.data(), w, h);
    e.row_opaque.assign(h, 0);
    for (int y = 0; y < h; ++y) {
      const std::uint32_t* row = e.px.data() + static_cast<std::size_t>(y) * w;
      e.row_opaque[y] = std::all_of(row + e.row_begin[y], row + e.row_end[y],
                                    [](std::uint32_t p) { return p >= 0xFF000000u; });
    }
    e.ready = true;
    bytes_ += size;
    out[i] = &e;
  }
  // Moving draws are new commands every frame: forget them as soon as they are not repeated.
  std::erase_if(entries_, [&](const auto& kv) {
    const SoftCached& e = kv.second;
    if (e.ready ? frame_ - e.last_used <= static_cast<std::uint64_t>(keep_) : e.last_used == frame_)
      return false;
    bytes_ -= e.px.size() * 4;
    return true;
  });
  // Every entry named now was used this frame, so none of them went.
  std::swap(last_, now_);
}

void SoftCache::clear() {
  entries_.clear();
  last_.clear();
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
