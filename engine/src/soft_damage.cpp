#include "soft_damage.h"

#include <algorithm>

namespace engine::detail {

std::vector<PixelBox> soft_damage(const std::vector<SoftCommand>& before,
                                  const std::vector<SoftCommand>& after, int w, int h, int band) {
  const int bands = (h + band - 1) / band;
  std::vector<int> lo(bands, w), hi(bands, 0);
  auto add = [&](const SoftCommand& c) {
    PixelBox b = soft_box(c);
    b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0), b.x1 = std::min(b.x1, w), b.y1 = std::min(b.y1, h);
    if (b.empty()) return;
    for (int i = b.y0 / band; i <= (b.y1 - 1) / band; ++i)
      lo[i] = std::min(lo[i], b.x0), hi[i] = std::max(hi[i], b.x1);
  };
  // Draws kept at both ends in the same order; between them, pairs where the counts agree
  // (a sprite that moved), else every draw on either side.
  std::size_t n0 = before.size(), n1 = after.size(), head = 0, tail = 0;
  while (head < n0 && head < n1 && before[head] == after[head]) ++head;
  while (tail < n0 - head && tail < n1 - head && before[n0 - 1 - tail] == after[n1 - 1 - tail]) ++tail;
  if (n0 == n1) {
    for (std::size_t i = head; i < n0 - tail; ++i)
      if (!(before[i] == after[i])) add(before[i]), add(after[i]);
  } else {
    for (std::size_t i = head; i < n0 - tail; ++i) add(before[i]);
    for (std::size_t i = head; i < n1 - tail; ++i) add(after[i]);
  }
  std::vector<PixelBox> areas;
  for (int i = 0; i < bands; ++i) {
    if (lo[i] >= hi[i]) continue;
    int y0 = i * band, y1 = std::min(h, y0 + band);
    if (!areas.empty() && areas.back().y1 == y0 && areas.back().x0 == lo[i] && areas.back().x1 == hi[i])
      areas.back().y1 = y1;
    else
      areas.push_back({lo[i], y0, hi[i], y1});
  }
  return areas;
}

}  // namespace engine::detail
