// Numbers are placed from kept glyphs instead of being laid out whole: they must come out as
// the whole layout draws them, to within a pixel of spacing.
#include "text_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Ink {
  int w = 0, h = 0;
  double alpha = 0, red = 0, blue = 0, centre_x = 0;  // sums weighted by coverage; centre in px
};

Ink ink(SDL_Surface* s) {
  Ink k{s->w, s->h};
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const double a = (row[x] >> 24) / 255.0;
      k.alpha += a;
      k.red += a * ((row[x] >> 16) & 0xFF);
      k.blue += a * (row[x] & 0xFF);
      k.centre_x += a * x;
    }
  }
  if (k.alpha > 0) k.centre_x /= k.alpha;
  SDL_FreeSurface(s);
  return k;
}

TEST(TextRaster, NumbersPlacedFromGlyphsMatchTheWholeLayout) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  struct Case {
    const char* text;
    int px, outline;
    bool bold;
  } cases[] = {
      {"7", 28, 2, true},          {"1234567890", 28, 2, true}, {"262", 16, 3, true},
      {"-45", 20, 0, false},       {"12:30", 24, 0, true},      {"99+", 40, 4, true},
      {"3.5%", 17, 2, false},      {"1,000/2,000", 14, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::detail::TextRasterRequest r;
    r.utf8 = c.text;
    r.px = c.px;
    r.outline_px = c.outline;
    r.bold = c.bold;
    r.color = {1, 0.8f, 0.1f, 1};
    r.outline_color = {0.1f, 0.1f, 0.5f, 1};
    SDL_Surface* placed = engine::detail::rasterise_text(fonts, r);
    SDL_Surface* whole = engine::detail::rasterise_text_laid_out(fonts, r);
    ASSERT_TRUE(placed && whole);
    const Ink a = ink(placed), b = ink(whole);
    EXPECT_EQ(a.h, b.h);
    EXPECT_LE(std::abs(a.w - b.w), 1);
    EXPECT_GT(b.alpha, 10);
    // The same ink in the same colours (fill over outline), centred alike; outlines that
    // touch between glyphs may differ at their seams.
    EXPECT_NEAR(a.alpha, b.alpha, 0.03 * b.alpha);
    EXPECT_NEAR(a.red, b.red, 0.03 * b.red);
    EXPECT_NEAR(a.blue, b.blue, 0.05 * b.blue);
    EXPECT_NEAR(a.centre_x, b.centre_x, 1.0);
  }
  // A text with letters is laid out whole: the same surface either way.
  engine::detail::TextRasterRequest words;
  words.utf8 = "12 Combo";
  words.px = 24;
  const Ink w1 = ink(engine::detail::rasterise_text(fonts, words)),
            w2 = ink(engine::detail::rasterise_text_laid_out(fonts, words));
  EXPECT_EQ(w1.w, w2.w);
  EXPECT_DOUBLE_EQ(w1.alpha, w2.alpha);
}

// Damage numbers pop through many sizes: the kept glyphs are bounded, and emptying them must
// never pull a glyph from under a text being set (the sanitiser build sees it).
TEST(TextRaster, NumbersAtEverSizeStayWhole) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  engine::detail::TextRasterRequest r;
  r.utf8 = "98765432100123456789";
  r.outline_px = 2;
  for (int px = 8; px < 90; ++px) {
    r.px = px;
    const Ink k = ink(engine::detail::rasterise_text(fonts, r));
    EXPECT_GT(k.alpha, px) << px;
  }
}

}  // namespace
