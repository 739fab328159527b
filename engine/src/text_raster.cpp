#include "text_raster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine::detail {

namespace {

// Straight-alpha "over" of a coverage mask in one colour.
void composite(SDL_Surface* dst, SDL_Surface* mask, int ox, int oy, Color c) {
  SDL_Surface* m = mask->format->format == SDL_PIXELFORMAT_ARGB8888
                       ? mask
                       : SDL_ConvertSurfaceFormat(mask, SDL_PIXELFORMAT_ARGB8888, 0);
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
  if (m != mask) SDL_FreeSurface(m);
}

// Counters and damage numbers are new texts every frame or two, and laying one out whole
// cost a shaping and, for an outlined text, a stroke of every glyph. Digits and a few signs
// are placed instead from kept glyph masks at the font's whole-pixel advances: the main
// font's digits share one advance and do not kern, so a number reads as it did.
bool placed_from_glyphs(std::string_view s) {
  if (s.empty() || s.size() > 24) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == '%' || c == '/' ||
          c == ':'))
      return false;
  return true;
}

struct GlyphKey {
  std::string font;  // the main face's file: the masks depend on nothing else
  int px, outline;
  bool bold;
  char c;
  // (No <=>: the web build's library has none for strings.)
  bool operator<(const GlyphKey& o) const {
    return std::tie(font, px, outline, bold, c) < std::tie(o.font, o.px, o.outline, o.bold, o.c);
  }
};

struct GlyphMasks {
  SDL_Surface* fill = nullptr;
  SDL_Surface* line = nullptr;  // the outline's, when outlined
  double advance = 0;
  GlyphMasks() = default;
  GlyphMasks(const GlyphMasks&) = delete;
  GlyphMasks& operator=(const GlyphMasks&) = delete;
  ~GlyphMasks() {
    SDL_FreeSurface(fill);
    SDL_FreeSurface(line);
  }
};

// Per thread, as each renderer draws on its own.
std::map<GlyphKey, GlyphMasks>& kept_glyphs() {
  thread_local std::map<GlyphKey, GlyphMasks> kept;
  return kept;
}

const GlyphMasks* glyph_masks(const std::string& font_file, TTF_Font* fill_font, TTF_Font* line_font,
                              const TextRasterRequest& r, char c) {
  std::map<GlyphKey, GlyphMasks>& kept = kept_glyphs();
  GlyphKey key{font_file, r.px, line_font ? r.outline_px : 0, r.bold, c};
  if (auto it = kept.find(key); it != kept.end()) return it->second.fill ? &it->second : nullptr;
  GlyphMasks& g = kept[key];
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // A glyph reaching left of its origin would be cut where a whole line has room for it.
  if (TTF_GlyphMetrics32(fill_font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0 ||
      minx < 0)
    return nullptr;
  // The pen's step as a line lays it out, emboldening included and in fractions of a pixel:
  // nine of the glyph less one, over eight.
  const char text[2] = {c, 0}, nine[10] = {c, c, c, c, c, c, c, c, c, 0};
  int one = 0, many = 0, h = 0;
  if (TTF_SizeUTF8(fill_font, text, &one, &h) != 0 || TTF_SizeUTF8(fill_font, nine, &many, &h) != 0) return nullptr;
  g.advance = (many - one) / 8.0;
  SDL_Color white{255, 255, 255, 255};
  auto mask = [&](TTF_Font* f) -> SDL_Surface* {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, white);
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* m = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return m;
  };
  if (line_font && !(g.line = mask(line_font))) return nullptr;
  g.fill = mask(fill_font);
  return g.fill ? &g : nullptr;
}

// One layer's glyph masks in one mask, as the font library sets a line's glyphs side by side.
SDL_Surface* line_mask(const std::vector<const GlyphMasks*>& glyphs, const std::vector<int>& xs, bool outline,
                       int w, int h) {
  SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!m) return nullptr;
  SDL_FillRect(m, nullptr, 0);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    SDL_Surface* g = outline ? glyphs[i]->line : glyphs[i]->fill;
    for (int y = 0; y < std::min(g->h, h); ++y) {
      auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(g->pixels) + y * g->pitch);
      auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m->pixels) + y * m->pitch);
      for (int x = 0; x < g->w && xs[i] + x < w; ++x) {
        // Glyphs that touch (outlines do) share coverage rather than stack it.
        const Uint32 a = std::max(src[x] >> 24, dst[xs[i] + x] >> 24);
        dst[xs[i] + x] = a << 24 | 0xFFFFFF;
      }
    }
  }
  return m;
}

SDL_Surface* rasterise_from_glyphs(Fonts& fonts, TTF_Font* fill_font, TTF_Font* line_font,
                                   const TextRasterRequest& r) {
  const std::string font_file = fonts.path().string();
  // Bounded (about 1 to 2 MB), as damage numbers pop through many sizes; emptied only between
  // texts, as a text holds its glyphs until it is drawn.
  if (kept_glyphs().size() + r.utf8.size() > 256) kept_glyphs().clear();
  std::vector<const GlyphMasks*> glyphs;
  std::vector<int> xs;
  double pen = 0;
  int width = 0;
  const int o = line_font ? r.outline_px : 0;
  for (char c : r.utf8) {
    const GlyphMasks* g = glyph_masks(font_file, fill_font, line_font, r, c);
    if (!g) return nullptr;
    const int x = static_cast<int>(std::lround(pen));
    width = std::max({width, x + g->fill->w, x + (g->line ? g->line->w - 2 * o : 0)});
    glyphs.push_back(g);
    xs.push_back(x);
    pen += g->advance;
  }
  width = std::max(width, static_cast<int>(std::lround(pen)));
  const int height = TTF_FontHeight(fill_font);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * o, height + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  // The whole outline first, then the fill over it, as a line laid out whole is drawn.
  if (line_font)
    if (SDL_Surface* m = line_mask(glyphs, xs, true, width + 2 * o, height + 2 * o)) {
      composite(out, m, 0, 0, r.outline_color);
      SDL_FreeSurface(m);
    }
  if (SDL_Surface* m = line_mask(glyphs, xs, false, width, height)) {
    composite(out, m, o, o, r.color);
    SDL_FreeSurface(m);
  }
  return out;
}

}  // namespace

SDL_Surface* rasterise_text(Fonts& fonts, const TextRasterRequest& r) {
  if (placed_from_glyphs(r.utf8)) {
    auto* fill = static_cast<TTF_Font*>(fonts.font(r.px, r.bold));
    auto* line = r.outline_px > 0 ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, r.outline_px)) : nullptr;
    if (fill && (line || r.outline_px <= 0))
      if (SDL_Surface* s = rasterise_from_glyphs(fonts, fill, line, r)) return s;
  }
  return rasterise_text_laid_out(fonts, r);
}

SDL_Surface* rasterise_text_laid_out(Fonts& fonts, const TextRasterRequest& r) {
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
    int face = fonts.face_for(l);
    auto* f = face ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, 0, face)) : fill_font;
    TTF_SizeUTF8(f ? f : fill_font, l.c_str(), &w, &h);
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
      // A line the main font cannot draw whole goes to its fallback face, outline included.
    int face = fonts.face_for(lines[i]);
    auto* fill = face ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, 0, face)) : fill_font;
    auto* line = line_font && face ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, r.outline_px, face)) : line_font;
    if (!fill) continue;
    if (line)
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(line, lines[i].c_str(), white)) {
        composite(out, s, x, y, r.outline_color);
        SDL_FreeSurface(s);
      }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, lines[i].c_str(), white)) {
      composite(out, s, x + o, y + o, r.color);
      SDL_FreeSurface(s);
    }
  }
  return out;
}

}  // namespace engine::detail
