#include "text_raster.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string>

namespace engine::detail {

namespace {

// Straight-alpha "over" of a coverage mask in one colour.
void composite(SDL_Surface* dst, SDL_Surface* mask, int ox, int oy, Color c) {
  SDL_Surface* m = SDL_ConvertSurfaceFormat(mask, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!m) return;
  float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255;
  for (int y = 0; y < m->h; ++y) {
    int dy = y + oy;
    if (dy < 0 || dy >= dst->h) continue;
    auto* src_row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m->pixels) + y * m->pitch);
    auto* dst_row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int x = 0; x < m->w; ++x) {
      int dx = x + ox;
      if (dx < 0 || dx >= dst->w) continue;
      float sa = (src_row[x] >> 24) / 255.0f * c.a;
      if (sa <= 0) continue;
      Uint32 d = dst_row[dx];
      float da = (d >> 24) / 255.0f;
      float oa = sa + da * (1 - sa);
      float k = da * (1 - sa);
      auto ch = [&](float s, int shift) {
        return static_cast<Uint32>(std::lround((s * sa + ((d >> shift) & 0xFF) * k) / oa));
      };
      dst_row[dx] =
          static_cast<Uint32>(std::lround(oa * 255)) << 24 | ch(cr, 16) << 16 | ch(cg, 8) << 8 | ch(cb, 0);
    }
  }
  SDL_FreeSurface(m);
}

}  // namespace

SDL_Surface* rasterise_text(Fonts& fonts, const TextRasterRequest& r) {
  if (r.utf8.empty()) return nullptr;
  auto* fill_font = static_cast<TTF_Font*>(fonts.font(r.px, r.bold));
  auto* line_font =
      r.outline_px > 0 ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, r.outline_px)) : nullptr;
  if (!fill_font) return nullptr;
  auto lines = fonts.wrap(r.utf8, static_cast<float>(r.px), r.bold, static_cast<float>(r.wrap_px));
  int o = r.outline_px;
  int line_h = TTF_FontHeight(fill_font);
  int step = static_cast<int>(std::lround(line_h * r.line_spacing));
  std::vector<int> widths;
  int width = 0;
  for (auto& l : lines) {
    int w = 0, h = 0;
    TTF_SizeUTF8(fill_font, l.c_str(), &w, &h);
    widths.push_back(w);
    width = std::max(width, w);
  }
  int height = line_h + step * static_cast<int>(lines.size() - 1);
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, width + 2 * o, height + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = r.align == TextAlign::Left     ? 0
            : r.align == TextAlign::Center ? (width - widths[i]) / 2
                                           : width - widths[i];
    int y = static_cast<int>(i) * step;
    if (line_font)
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(line_font, lines[i].c_str(), white)) {
        composite(out, s, x, y, r.outline_color);
        SDL_FreeSurface(s);
      }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill_font, lines[i].c_str(), white)) {
      composite(out, s, x + o, y + o, r.color);
      SDL_FreeSurface(s);
    }
  }
  return out;
}

}  // namespace engine::detail
