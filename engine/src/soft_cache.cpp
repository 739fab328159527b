#include "soft_cache.h"

#include <algorithm>
#include <climits>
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

// Where the stored pixels are clear, and which rows hide what is under them.
void finish(SoftCached& e) {
  const int w = e.box.x1 - e.box.x0, h = e.box.y1 - e.box.y0;
  soft_row_extents(e.px.data(), w, h, e.row_begin, e.row_end);
  e.runs.build(e.px.data(), w, h);
  e.row_opaque.assign(h, 0);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = e.px.data() + static_cast<std::size_t>(y) * w;
    e.row_opaque[y] = std::all_of(row + e.row_begin[y], row + e.row_end[y],
                                  [](std::uint32_t p) { return p >= 0xFF000000u; });
  }
}

// Draws in a run that share one layer (fewer blend each in turn).
constexpr int kLayerDraws = 24;

// What the draws inside a layer get: nothing to blend.
const SoftCached kInLayer{};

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
  auto stored = std::make_unique<Stored>(Stored{c, hash, frame_, frame_, index, {}});
  SoftCached& e = stored->out;
  e.box = box;
  e.px.assign(size / 4, 0);
  SoftTarget t{e.px.data(), w, h, w, box.x0, box.y0, box.x1, box.y1, box.x0, box.y0};
  soft_draw(t, *c.image, c.src, c.map, c.rect, c.tint, c.masked ? &c.mask : nullptr);
  finish(e);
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
  same_.assign(n, 0);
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
      same_[i] = 1;
      if (seen->kind == Known::kNotStored) continue;
      if (seen->kind == Known::kInLayer) {  // in it again, or stored on its next sight
        known_now_[i] = {Known::kOnce, nullptr};
        continue;
      }
      e = seen->stored;
      if (seen->kind == Known::kOnce) e = store(c, hash = SoftCommandHash{}(c), i);
    } else {
      // A 1:1 untinted draw already is a blend run, and a solid picture (or a gradient not
      // turned) fills: storing them would only cost memory, and reading it back costs more
      // than filling.
      const bool fills =
          c.image->solid || (c.image->rows_uniform && c.map.b == 0 && c.map.c == 0 && !c.masked);
      if (soft_is_copy(c) || fills || soft_box(c).empty()) continue;
      hash = SoftCommandHash{}(c);
      if ((e = find(c, hash))) {
        if (e->seen + 1 == frame_) shift = static_cast<std::ptrdiff_t>(e->last_index) - at, same_[i] = 1;
      } else if (std::ptrdiff_t j = once_last_frame(c, hash); j >= 0) {
        shift = j - at, same_[i] = 1;
        e = store(c, hash, i);
      }
    }
    if (!e) {  // seen once only so far (or no room): nothing stored
      known_now_[i] = {Known::kOnce, nullptr};
      add_once(hash, i);
      continue;
    }
    e->seen = frame_;
    e->last_index = i;
    known_now_[i] = {Known::kStored, e};
    out[i] = &e->out;
  }
  layers(commands, out);
  // A draw served by a layer does not keep its own output: when the layer goes, it is
  // stored again on its next sight.
  for (std::size_t i = 0; i < n; ++i)
    if (same_[i] == 2 && known_now_[i].kind != Known::kNotStored)
      known_now_[i] = {Known::kInLayer, nullptr};
    else if (known_now_[i].kind == Known::kStored)
      known_now_[i].stored->last_used = frame_;
  forget_old();
  last_ = commands;
  std::swap(known_last_, known_now_);
  std::swap(once_last_, once_now_);
  std::swap(hash_last_, hash_now_);
  std::swap(runs_last_, runs_now_);
}

// Compositing the run over clear and the result over the frame rounds otherwise than
// blending each draw in turn: a channel may differ by one, rarely two. Whether a run is a
// layer depends on the draws alone, never on the part of the frame drawn, so an area drawn
// again gets the bytes the whole frame would have there. Only in the frame a layer comes or
// goes may the pixels outside the damage keep the other rounding, until next drawn.
// A layer is made above a draw that changed (a run over a still frame is not drawn at all),
// on the run's second sight, and used while its draws stand unchanged where they were.
void SoftCache::layers(const std::vector<SoftCommand>& commands, std::vector<const SoftCached*>& out) {
  const std::size_t n = commands.size();
  runs_now_.clear();
  auto use = [&](Layer& l, std::size_t a, std::size_t b) {
    l.first = a;
    l.last_used = frame_;
    out[a] = &l.out;
    for (std::size_t k = a + 1; k < b; ++k) out[k] = &kInLayer;
    std::fill(same_.begin() + a, same_.begin() + b, 2);
  };
  for (auto& p : layers_) {
    Layer& l = *p;
    const std::size_t a = l.first, b = a + l.commands.size();
    if (l.last_used + 1 == frame_ && b <= n &&
        std::equal(l.commands.begin(), l.commands.end(), commands.begin() + a))
      use(l, a, b);
  }
  for (std::size_t a = 1; a < n; ++a) {
    if (same_[a] != 1 || same_[a - 1] != 0) continue;
    std::size_t b = a;
    while (b < n && same_[b] == 1) ++b;
    if (b - a >= static_cast<std::size_t>(kLayerDraws))
      if (Layer* l = make_layer(commands, a, b)) use(*l, a, b);
    a = b - 1;
  }
}

SoftCache::Layer* SoftCache::make_layer(const std::vector<SoftCommand>& commands, std::size_t a,
                                        std::size_t b) {
  PixelBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  int drawn = 0;
  for (std::size_t k = a; k < b; ++k) {
    const PixelBox kb = soft_box(commands[k]);
    if (kb.empty()) continue;
    ++drawn;
    box = {std::min(box.x0, kb.x0), std::min(box.y0, kb.y0), std::max(box.x1, kb.x1),
           std::max(box.y1, kb.y1)};
  }
  // A few draws gain little from sharing one blend, and a layer is rebuilt whenever one of
  // them changes.
  if (drawn < kLayerDraws) return nullptr;
  const auto first = commands.begin() + static_cast<std::ptrdiff_t>(a),
             last = commands.begin() + static_cast<std::ptrdiff_t>(b);
  for (auto& p : layers_)
    if (std::equal(p->commands.begin(), p->commands.end(), first, last)) return p.get();
  const bool seen = std::find(runs_last_.begin(), runs_last_.end(), std::pair{a, b}) != runs_last_.end() &&
                    std::equal(first, last, last_.begin() + static_cast<std::ptrdiff_t>(a));
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  const std::size_t size = static_cast<std::size_t>(w) * h * 4;
  if (!seen) runs_now_.push_back({a, b});
  // Layers take a third of the store at most (the window's peak memory), and leave the
  // rest to single draws.
  if (!seen || bytes_ + size > cap_ || layer_bytes_ + size > cap_ / 3) return nullptr;
  auto made = std::make_unique<Layer>(Layer{{first, last}, a, frame_, {}});
  SoftCached& e = made->out;
  e.box = box;
  e.px.assign(size / 4, 0);
  for (auto it = first; it != last; ++it) {
    const SoftCommand& c = *it;
    SoftTarget t{e.px.data(),
                 w,
                 h,
                 w,
                 std::max(c.clip_x0, box.x0),
                 std::max(c.clip_y0, box.y0),
                 std::min(c.clip_x1, box.x1),
                 std::min(c.clip_y1, box.y1),
                 box.x0,
                 box.y0};
    if (t.clip_x0 < t.clip_x1 && t.clip_y0 < t.clip_y1)
      soft_draw(t, *c.image, c.src, c.map, c.rect, c.tint, c.masked ? &c.mask : nullptr);
  }
  finish(e);
  bytes_ += size;
  layer_bytes_ += size;
  layers_.push_back(std::move(made));
  return layers_.back().get();
}

// Stored outputs and layers not drawn for a while go; every one named now was drawn this frame.
void SoftCache::forget_old() {
  auto old = [&](std::uint64_t last_used) { return frame_ - last_used > static_cast<std::uint64_t>(keep_); };
  for (std::size_t k = 0; k < stored_.size();) {
    Stored& e = *stored_[k];
    if (!old(e.last_used)) {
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
  std::erase_if(layers_, [&](const std::unique_ptr<Layer>& l) {
    if (!old(l->last_used)) return false;
    bytes_ -= l->out.px.size() * 4;
    layer_bytes_ -= l->out.px.size() * 4;
    return true;
  });
}

void SoftCache::clear() {
  stored_.clear();
  by_hash_.clear();
  last_.clear();
  known_last_.clear();
  once_last_.clear();
  layers_.clear();
  runs_last_.clear();
  bytes_ = layer_bytes_ = 0;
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
