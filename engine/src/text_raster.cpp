#include "text_raster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine::detail {

namespace {

// A glyph's or a word's coverage, a byte a pixel: the font library's surfaces held the same
// alpha beside three bytes of white, four times the memory the kept masks are bounded by.
struct Coverage {
  int w = 0, h = 0;
  std::vector<std::uint8_t> a;
};

// std::lround of a colour channel or an alpha in [0, 255] (the difference is exact there).
Uint32 round_channel(float v) {
  const auto i = static_cast<Uint32>(v);
  return i + (v - static_cast<float>(i) >= 0.5f);
}

// Channels in [0, 255] as a pixel's rgb.
Uint32 rgb_of(float r, float g, float b) {
  return static_cast<Uint32>(std::lround(r)) << 16 | static_cast<Uint32>(std::lround(g)) << 8 |
         static_cast<Uint32>(std::lround(b));
}

// A partial pixel over a partial one is worked out in floats. A text has few such pairs (its
// fill's edge over its outline's, the same few values along every glyph): each is worked out once.
class MixedPixels {
 public:
  // `cover` of the colour (r, g, b in [0, 255], alpha in [0, 1]) over the straight pixel d.
  Uint32 over(Uint32 d, int cover, float r, float g, float b, float alpha) {
    Mixed& m = mixed_[(d ^ d >> 8 ^ d >> 16 ^ d >> 24 ^ static_cast<Uint32>(cover) * 0x9Du) & 0xFF];
    if (m.a != cover || m.d != d) {
      const float sa = cover / 255.0f * alpha;
      const float da = (d >> 24) / 255.0f;
      const float oa = sa + da * (1 - sa);
      const float k = da * (1 - sa);
      auto ch = [&](float s, int shift) { return round_channel((s * sa + ((d >> shift) & 0xFF) * k) / oa); };
      m = {cover, d, round_channel(oa * 255) << 24 | ch(r, 16) << 16 | ch(g, 8) << 8 | ch(b, 0)};
    }
    return m.out;
  }

 private:
  struct Mixed {
    int a = -1;
    Uint32 d = 0, out = 0;
  };
  std::array<Mixed, 256> mixed_;
};

// Straight-alpha "over" of a white text the font library rendered, in one colour (its alpha is
// read where it lies: a copy of it as a mask cost as much as the compositing).
void composite(SDL_Surface* dst, const SDL_Surface* mask, int ox, int oy, Color c) {
  const float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255;
  // Over nothing, or fully covering, the colour comes through as it is: most of a text's pixels.
  const Uint32 rgb = rgb_of(cr, cg, cb);
  // (kept from the last text of the same alpha: nearly all are opaque)
  thread_local float table_alpha = -1;
  thread_local Uint32 alpha[256];
  if (!(table_alpha == c.a)) {
    for (int a = 0; a < 256; ++a) alpha[a] = static_cast<Uint32>(std::lround(a / 255.0f * c.a * 255));
    table_alpha = c.a;
  }
  MixedPixels mixed;
  const int x0 = std::max(0, -ox), x1 = std::min(mask->w, dst->w - ox);
  for (int y = std::max(0, -oy); y < std::min(mask->h, dst->h - oy); ++y) {
    const auto* src =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + y * mask->pitch);
    auto* dst_row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (y + oy) * dst->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 cover = src[x] >> 24;
      const Uint32 a = alpha[cover];
      if (a == 0) continue;
      const Uint32 d = dst_row[x + ox];
      if ((d >> 24) == 0 || a == 255) {
        dst_row[x + ox] = a << 24 | rgb;
        continue;
      }
      dst_row[x + ox] = mixed.over(d, static_cast<int>(cover), cr, cg, cb, c.a);
    }
  }
}

// Counters, damage numbers and "224 Combo"s are new texts every frame or two, and laying one
// out whole cost a shaping and, for an outlined text, a stroke of every glyph. The number's
// digits and signs are placed instead from kept glyph masks at the font's advances (the main
// font's digits share one advance and do not kern among themselves), and a fixed word before
// or after it from its own masks, laid out whole once.
bool number_char(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == '%' || c == '/' ||
         c == ':';
}

// Scripts whose letters the main face sets one by one, without marks to place or joins to make.
bool set_one_by_one(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x300) || (c >= 0x370 && c < 0x590) ||
         (c >= 0x2000 && c < 0x2070) || (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// "Stage 2/5" is "Stage " and "2/5"; "224 Combo" is "224" and " Combo". One run of number
// signs holding a digit, and words that need no shaping around it, all on one line.
struct NumberParts {
  std::string_view before, number, after;
};

bool split_number(std::string_view s, NumberParts* parts) {
  if (s.empty() || s.size() > 64) return false;
  std::size_t begin = std::string_view::npos, end = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (!number_char(s[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    bool digit = false;
    for (; j < s.size() && number_char(s[j]); ++j) digit = digit || (s[j] >= '0' && s[j] <= '9');
    if (digit) {
      if (begin != std::string_view::npos) return false;  // two numbers: laid out whole
      begin = i;
      end = j;
    }
    i = j;
  }
  if (begin == std::string_view::npos || end - begin > 24) return false;
  *parts = {s.substr(0, begin), s.substr(begin, end - begin), s.substr(end)};
  for (std::string_view w : {parts->before, parts->after})
    for (char32_t c : utf8_to_utf32(w))
      if (!set_one_by_one(c)) return false;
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
  std::unique_ptr<Coverage> fill;
  std::unique_ptr<Coverage> line;  // the outline's, when outlined
  double advance = 0;
  std::uint64_t used = 0;  // when last placed (see Kept)
  std::size_t bytes() const { return (fill ? fill->a.size() : 0) + (line ? line->a.size() : 0); }
};

// A word beside a number, kept with where it meets each digit or sign: for a word before the
// number, the number's start after it; for one after, its own start from the number's last
// glyph. Both as a whole line lays them out, kerning included.
struct WordKey {
  std::string font, word;
  int px, outline;
  bool bold, after;
  bool operator<(const WordKey& o) const {
    return std::tie(font, word, px, outline, bold, after) <
           std::tie(o.font, o.word, o.px, o.outline, o.bold, o.after);
  }
};

struct WordMasks {
  GlyphMasks masks;
  int width = 0;  // as the font measures the word alone
  std::map<char, int> seam;
};

// Masks kept by what they depend on, bounded in count and bytes; trimmed only between texts,
// as a text holds its masks until it is drawn. Past the bound the least recently used go,
// down to three quarters of it: emptying the lot had a level's pop-ins, at a dozen sizes,
// push out the health numbers' digits every few seconds, and every digit was stroked anew.
template <class Key, class Masks>
struct Kept {
  std::map<Key, Masks> masks;
  std::size_t bytes = 0;
  std::uint64_t tick = 0;
  Masks& use(Masks& m) {
    used_of(m) = ++tick;
    return m;
  }
  void bound(std::size_t most, std::size_t most_bytes) {
    if (masks.size() <= most && bytes <= most_bytes) return;
    std::vector<std::pair<std::uint64_t, typename std::map<Key, Masks>::iterator>> order;
    order.reserve(masks.size());
    for (auto it = masks.begin(); it != masks.end(); ++it) order.emplace_back(used_of(it->second), it);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, it] : order) {
      if (masks.size() <= most * 3 / 4 && bytes <= most_bytes * 3 / 4) break;
      bytes -= std::min(bytes, bytes_of(it->second));
      masks.erase(it);
    }
  }

 private:
  static std::uint64_t& used_of(GlyphMasks& m) { return m.used; }
  static std::uint64_t& used_of(WordMasks& m) { return m.masks.used; }
  static std::size_t bytes_of(const GlyphMasks& m) { return m.bytes(); }
  static std::size_t bytes_of(const WordMasks& m) { return m.masks.bytes(); }
};

// Per thread, as each renderer draws on its own.
thread_local std::size_t masks_made = 0;

Kept<GlyphKey, GlyphMasks>& kept_glyphs() {
  thread_local Kept<GlyphKey, GlyphMasks> kept;
  return kept;
}

Kept<WordKey, WordMasks>& kept_words() {
  thread_local Kept<WordKey, WordMasks> kept;
  return kept;
}

// A text the font library rendered in white, as ARGB.
SDL_Surface* white_surface(TTF_Font* f, const char* text) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, SDL_Color{255, 255, 255, 255});
  if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* m = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = m;
  }
  return s;
}

// Its coverage, a byte a pixel (the surface is freed here).
std::unique_ptr<Coverage> coverage_of(SDL_Surface* s) {
  if (!s) return nullptr;
  auto out = std::make_unique<Coverage>();
  out->w = s->w, out->h = s->h;
  out->a.resize(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      out->a[static_cast<std::size_t>(y) * s->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_FreeSurface(s);
  return out;
}

std::unique_ptr<Coverage> white_mask(TTF_Font* f, const char* text) {
  return coverage_of(white_surface(f, text));
}

int line_width(TTF_Font* f, const std::string& text) {
  int w = 0, h = 0;
  return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? w : -1;
}

// A glyph reaching left of its origin would be cut where a whole line has room for it.
bool starts_at_origin(TTF_Font* f, char32_t c) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  return TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0 &&
         minx >= 0;
}

// The faces a text is set in: the fill's and, when outlined, the outline's.
struct LayerFonts {
  const std::string& file;
  TTF_Font* fill;
  TTF_Font* line;  // null when not outlined
};

const GlyphMasks* glyph_masks(const LayerFonts& f, const TextRasterRequest& r, char c) {
  Kept<GlyphKey, GlyphMasks>& kept = kept_glyphs();
  GlyphKey key{f.file, r.px, f.line ? r.outline_px : 0, r.bold, c};
  if (auto it = kept.masks.find(key); it != kept.masks.end())
    return kept.use(it->second).fill ? &it->second : nullptr;
  GlyphMasks& g = kept.use(kept.masks[key]);
  if (!starts_at_origin(f.fill, static_cast<unsigned char>(c))) return nullptr;
  // The pen's step as a line lays it out, emboldening included and in fractions of a pixel:
  // nine of the glyph less one, over eight.
  const char text[2] = {c, 0};
  const int one = line_width(f.fill, text), many = line_width(f.fill, std::string(9, c));
  if (one < 0 || many < 0) return nullptr;
  g.advance = (many - one) / 8.0;
  ++masks_made;
  if (f.line && !(g.line = white_mask(f.line, text))) return nullptr;
  g.fill = white_mask(f.fill, text);
  kept.bytes += g.bytes();
  return g.fill ? &g : nullptr;
}

WordMasks* word_masks(const LayerFonts& f, const TextRasterRequest& r, std::string_view word, bool after) {
  Kept<WordKey, WordMasks>& kept = kept_words();
  WordKey key{f.file, std::string(word), r.px, f.line ? r.outline_px : 0, r.bold, after};
  if (auto it = kept.masks.find(key); it != kept.masks.end())
    return kept.use(it->second).masks.fill ? &it->second : nullptr;
  WordMasks& w = kept.use(kept.masks[key]);
  if (!starts_at_origin(f.fill, utf8_to_utf32(word).front()) || (w.width = line_width(f.fill, key.word)) < 0)
    return nullptr;
  if (f.line && !(w.masks.line = white_mask(f.line, key.word.c_str()))) return nullptr;
  w.masks.fill = white_mask(f.fill, key.word.c_str());
  kept.bytes += w.masks.bytes();
  return w.masks.fill ? &w : nullptr;
}

// Measured once per word and neighbouring glyph: the width of the pair less that of the part
// whose start is not wanted (both begin at their origin, so their extents cancel).
int word_seam(const LayerFonts& f, WordMasks& w, const std::string& word, bool after, char c) {
  if (auto it = w.seam.find(c); it != w.seam.end()) return it->second;
  const std::string glyph(1, c);
  const int pair = line_width(f.fill, after ? glyph + word : word + glyph);
  const int part = after ? w.width : line_width(f.fill, glyph);
  return w.seam[c] = pair < 0 || part < 0 ? 0 : pair - part;
}

struct Piece {
  const GlyphMasks* masks;
  int x;
};

// Row y of one layer: its glyphs' masks side by side, as the font library sets a line's glyphs.
// Glyphs that touch (outlines do) share coverage rather than stack it.
// Widens [*begin, *end) to the columns it covered.
void merge_row(const std::vector<Piece>& pieces, bool outline, int y, int w, int o, std::uint8_t* row,
               int* begin, int* end) {
  for (const Piece& p : pieces) {
    const Coverage* g = outline ? p.masks->line.get() : p.masks->fill.get();
    if (y >= g->h) continue;
    const std::uint8_t* src = g->a.data() + static_cast<std::size_t>(y) * g->w;
    const int x0 = std::max(0, -p.x), x1 = std::min(g->w, w - p.x);
    if (x0 >= x1) continue;
    std::uint8_t* dst = row + p.x;
    for (int x = x0; x < x1; ++x) dst[x] = std::max(dst[x], src[x]);
    *begin = std::min(*begin, o + p.x + x0), *end = std::max(*end, o + p.x + x1);
  }
}

// The fill over the outline, row by row: what composite() makes of the outline's line mask over
// nothing and then the fill's over that, without either layer's whole mask. A pixel depends only
// on its two coverages, and over the outline's colour, most of the fill's edge pixels are the same
// few pairs.
void composite_layers(SDL_Surface* out, const std::vector<Piece>& pieces, bool outlined, int o, int width,
                      int height, Color line_color, Color fill_color) {
  // A layer's pixel for each coverage over nothing, kept from the last text of the same colour.
  struct Layer {
    Color c{-1, -1, -1, -1};
    float r = 0, g = 0, b = 0;
    Uint32 rgb = 0;
    Uint32 px[256];
    void set(Color to) {
      if (to.r == c.r && to.g == c.g && to.b == c.b && to.a == c.a) return;
      c = to;
      r = c.r * 255, g = c.g * 255, b = c.b * 255;
      rgb = rgb_of(r, g, b);
      for (int a = 0; a < 256; ++a) {
        const auto alpha = static_cast<Uint32>(std::lround(a / 255.0f * c.a * 255));
        px[a] = alpha == 0 ? 0 : alpha << 24 | rgb;
      }
    }
  };
  thread_local Layer line, fill;
  if (outlined) line.set(line_color);
  fill.set(fill_color);
  const Uint32* line_px = outlined ? line.px : nullptr;
  MixedPixels mixed;
  const int w = out->w;
  std::vector<std::uint8_t> rows(2 * static_cast<std::size_t>(w));
  std::uint8_t* line_row = rows.data();
  std::uint8_t* fill_row = rows.data() + w;  // o pixels in, where the fill's layer starts
  for (int y = 0; y < out->h; ++y) {
    // The columns some glyph covers; the rest of the row is clear (the top and bottom rows of
    // the font's height, the gaps between digits).
    int begin = w, end = 0;
    if (outlined) merge_row(pieces, true, y, w, 0, line_row, &begin, &end);
    const int fy = y - o;
    if (fy >= 0 && fy < height) merge_row(pieces, false, fy, width, o, fill_row + o, &begin, &end);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    if (begin >= end) {
      std::fill(dst, dst + w, 0);
      continue;
    }
    std::fill(dst, dst + begin, 0);
    std::fill(dst + end, dst + w, 0);
    for (int x = begin; x < end; ++x) {
      const Uint32 d = line_px ? line_px[line_row[x]] : 0;
      const std::uint8_t s = fill_row[x];
      const Uint32 f = fill.px[s];
      if (f == 0) {
        dst[x] = d;
      } else if ((d >> 24) == 0 || (f >> 24) == 255) {
        dst[x] = f;
      } else {
        dst[x] = mixed.over(d, s, fill.r, fill.g, fill.b, fill.c.a);
      }
    }
    std::fill(line_row + begin, line_row + end, 0);
    std::fill(fill_row + begin, fill_row + end, 0);
  }
}

SDL_Surface* rasterise_from_glyphs(Fonts& fonts, TTF_Font* fill_font, TTF_Font* line_font,
                                   const TextRasterRequest& r, const NumberParts& parts) {
  const std::string font_file = fonts.path().string();
  const LayerFonts f{font_file, fill_font, line_font};
  // Damage numbers and pop-ins go through many sizes and styles. A megabyte each keeps the
  // common ones (room left for the glyphs and two words of the text being set); more held the
  // sizes of a whole session and grew the window's memory by several MB over ten minutes.
  kept_glyphs().bound(512 - 24, 1u << 20);
  kept_words().bound(128 - 2, 1u << 20);
  std::vector<Piece> pieces;
  int width = 0;
  const int o = line_font ? r.outline_px : 0;
  auto place = [&](const GlyphMasks* g, int x) {
    width = std::max({width, x + g->fill->w, x + (g->line ? g->line->w - 2 * o : 0)});
    pieces.push_back({g, x});
  };
  double pen = 0;
  if (!parts.before.empty()) {
    WordMasks* w = word_masks(f, r, parts.before, false);
    if (!w) return nullptr;
    place(&w->masks, 0);
    pen = word_seam(f, *w, std::string(parts.before), false, parts.number.front());
  }
  int last_x = 0;
  for (char c : parts.number) {
    const GlyphMasks* g = glyph_masks(f, r, c);
    if (!g) return nullptr;
    last_x = static_cast<int>(std::lround(pen));
    place(g, last_x);
    pen += g->advance;
  }
  int end = static_cast<int>(std::lround(pen));
  if (!parts.after.empty()) {
    WordMasks* w = word_masks(f, r, parts.after, true);
    if (!w) return nullptr;
    const int x = last_x + word_seam(f, *w, std::string(parts.after), true, parts.number.back());
    place(&w->masks, x);
    end = x + w->width;
  }
  width = std::max(width, end);
  // Where a whole layout might break the line, it is laid out whole.
  if (r.wrap_px > 0 && width + 1 > r.wrap_px) return nullptr;
  const int height = TTF_FontHeight(fill_font);
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, width + 2 * o, height + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // The whole outline first, then the fill over it, as a line laid out whole is drawn.
  composite_layers(out, pieces, line_font != nullptr, o, width, height, r.outline_color, r.color);
  return out;
}

}  // namespace

std::size_t glyph_masks_made() { return masks_made; }

SDL_Surface* rasterise_text(Fonts& fonts, const TextRasterRequest& r) {
  NumberParts parts;
  if (split_number(r.utf8, &parts) && fonts.face_for(r.utf8) == 0) {
    auto* fill = static_cast<TTF_Font*>(fonts.font(r.px, r.bold));
    auto* line = r.outline_px > 0 ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, r.outline_px)) : nullptr;
    if (fill && (line || r.outline_px <= 0))
      if (SDL_Surface* s = rasterise_from_glyphs(fonts, fill, line, r, parts)) return s;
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
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = r.align == TextAlign::Left     ? 0
            : r.align == TextAlign::Center ? (width - widths[i]) / 2
                                           : width - widths[i];
    int y = static_cast<int>(i) * step;
    // A line the main font cannot draw whole goes to its fallback face, outline included.
    int face = fonts.face_for(lines[i]);
    auto* fill = face ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, 0, face)) : fill_font;
    auto* line =
        line_font && face ? static_cast<TTF_Font*>(fonts.font(r.px, r.bold, r.outline_px, face)) : line_font;
    if (!fill) continue;
    auto layer = [&](TTF_Font* font, int at_x, int at_y, Color c) {
      if (SDL_Surface* m = white_surface(font, lines[i].c_str())) {
        composite(out, m, at_x, at_y, c);
        SDL_FreeSurface(m);
      }
    };
    if (line) layer(line, x, y, r.outline_color);
    layer(fill, x + o, y + o, r.color);
  }
  return out;
}

}  // namespace engine::detail
