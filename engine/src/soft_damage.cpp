#include "soft_damage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine::detail {

namespace {

using Span = std::pair<int, int>;  // columns [first, second)

// Adds [x0, x1) to a band's sorted, disjoint spans, merging what touches.
void add_span(std::vector<Span>& spans, int x0, int x1) {
  if (x0 >= x1) return;
  // Those that touch it lie together: from the first that ends at or past x0 to the last
  // that starts at or before x1.
  auto first =
      std::lower_bound(spans.begin(), spans.end(), x0, [](const Span& s, int x) { return s.second < x; });
  auto last = first;
  while (last != spans.end() && last->first <= x1) ++last;
  if (first == last) {
    spans.insert(first, {x0, x1});
    return;
  }
  first->first = std::min(first->first, x0);
  first->second = std::max((last - 1)->second, x1);
  spans.erase(first + 1, last);
}

}  // namespace

std::vector<PixelBox> soft_damage(const std::vector<SoftCommand>& before,
                                  const std::vector<SoftCommand>& after, int w, int h, int band,
                                  std::vector<PixelBox>* opaque) {
  const int bands = (h + band - 1) / band;
  std::vector<std::vector<Span>> spans(bands);
  // Draws kept at both ends in the same order; between them, pairs where the counts agree
  // (a sprite that moved), else every draw on either side.
  const std::size_t n0 = before.size(), n1 = after.size();
  std::size_t head = 0, tail = 0;
  while (head < n0 && head < n1 && soft_same_pixels(before[head], after[head])) ++head;
  while (tail < n0 - head && tail < n1 - head &&
         soft_same_pixels(before[n0 - 1 - tail], after[n1 - 1 - tail]))
    ++tail;
  const bool paired = n0 == n1;
  // Whether each pair in the middle paints the same pixels, asked once.
  std::vector<std::uint8_t> same(paired ? n1 : 0, 0);
  if (paired)
    for (std::size_t i = head; i < n1 - tail; ++i) same[i] = soft_same_pixels(before[i], after[i]);
  // The opaque box of after[i], kept from the last frame where the draw is the very same.
  constexpr PixelBox kUnknown{0, 0, -1, -1};
  const bool known = opaque && opaque->size() == n0;
  std::vector<PixelBox> boxes(n1, kUnknown);
  auto opaque_box = [&](std::size_t i) {
    // (`after` at i is `before` at j in the draws kept at both ends and in the pairs)
    const std::size_t j = i >= n1 - tail ? i + n0 - n1 : i;
    if (known && (*opaque)[j].x1 >= 0 && before[j] == after[i]) return boxes[i] = (*opaque)[j];
    return boxes[i] = soft_opaque_box(after[i]);
  };

  // Opaque draws that are the same in both frames hide a change under them: a pixel inside
  // one shows that draw and what comes after it, and any change after it counts on its own.
  struct Cover {
    std::size_t index;  // in `after`
    PixelBox box;
  };
  // Per band, the covers that reach into it, in their order.
  std::vector<std::vector<Cover>> covers(bands);
  for (std::size_t i = paired ? head : n1 - tail; i < n1; ++i) {
    if (paired && i < n1 - tail && !same[i]) continue;
    PixelBox b = opaque_box(i);
    b.y0 = std::max(b.y0, 0), b.y1 = std::min(b.y1, h);
    if (b.empty()) continue;
    for (int k = b.y0 / band; k <= (b.y1 - 1) / band; ++k) covers[k].push_back({i, b});
  }

  // `index` orders the change among the draws of `after`: covers past it hide it.
  std::vector<Span> left, cut;  // (kept from band to band: a frame changes many draws)
  auto add = [&](const SoftCommand& c, std::size_t index) {
    PixelBox b = soft_box(c);
    b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0), b.x1 = std::min(b.x1, w), b.y1 = std::min(b.y1, h);
    if (b.empty()) return;
    for (int i = b.y0 / band; i <= (b.y1 - 1) / band; ++i) {
      const int y0 = std::max(b.y0, i * band), y1 = std::min(b.y1, (i + 1) * band);
      left.assign(1, {b.x0, b.x1});
      const std::vector<Cover>& here = covers[i];
      auto above = std::upper_bound(here.begin(), here.end(), index,
                                    [](std::size_t at, const Cover& c) { return at < c.index; });
      for (; above != here.end(); ++above) {
        const Cover& cover = *above;
        if (cover.box.y0 > y0 || cover.box.y1 < y1) continue;
        cut.clear();
        for (const Span& s : left) {
          if (s.first < cover.box.x0) cut.push_back({s.first, std::min(s.second, cover.box.x0)});
          if (s.second > cover.box.x1) cut.push_back({std::max(s.first, cover.box.x1), s.second});
        }
        std::swap(left, cut);
        if (left.empty()) break;
      }
      for (const Span& s : left) add_span(spans[i], s.first, s.second);
    }
  };
  if (paired) {
    for (std::size_t i = head; i < n0 - tail; ++i)
      if (!same[i]) add(before[i], i), add(after[i], i);
  } else {
    // Old draws in the middle sit before the first kept draw at the end.
    for (std::size_t i = head; i < n0 - tail; ++i) add(before[i], n1 - tail - 1);
    for (std::size_t i = head; i < n1 - tail; ++i) add(after[i], i);
  }

  // Areas of equal spans in neighbouring bands merge, so that each is drawn once.
  std::vector<PixelBox> areas, open;
  for (int i = 0; i < bands; ++i) {
    const int y0 = i * band, y1 = std::min(h, y0 + band);
    std::vector<PixelBox> next;
    for (const Span& s : spans[i]) {
      auto it = std::find_if(open.begin(), open.end(), [&](const PixelBox& a) {
        return a.x0 == s.first && a.x1 == s.second && a.y1 == y0;
      });
      if (it != open.end()) {
        next.push_back({it->x0, it->y0, it->x1, y1});
        open.erase(it);
      } else {
        next.push_back({s.first, y0, s.second, y1});
      }
    }
    areas.insert(areas.end(), open.begin(), open.end());
    open = std::move(next);
  }
  areas.insert(areas.end(), open.begin(), open.end());
  if (opaque) *opaque = std::move(boxes);
  return areas;
}

}  // namespace engine::detail
