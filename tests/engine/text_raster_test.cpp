// Numbers, and words beside a number, are placed from kept masks instead of being laid out
// whole: they must come out as the whole layout draws them, to within a pixel of spacing.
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

TEST(TextRaster, NumbersAndWordsPlacedFromMasksMatchTheWholeLayout) {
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
      // A word after, before, on both sides; outlined and bold, plain, and touching the digits
      // where the font may kern ("x3", "Lv.4"); a sign that is no number stays in the word.
      {"224 Combo", 37, 2, true},  {"7 Combo", 25, 2, false},   {"20 s", 11, 1, true},
      {"Stage 2/5", 16, 1, true},  {"x3", 32, 2, true},         {"X 12", 21, 0, false},
      {"Lv.4", 30, 0, true},       {"Lv. 17", 18, 3, true},     {"The ad ends in 5 s", 15, 1, true},
      {"Claim ×40", 22, 2, true},  {"AV7AV", 40, 0, false},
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
}

// One glyph is one mask in either path, so the fill set over the outline from kept masks must
// be the whole layout's bytes: the edge pixels of the fill over the outline's are blended alike.
TEST(TextRaster, OneGlyphFromItsMasksIsTheWholeLayoutByteForByte) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  struct Case {
    const char* text;
    int px, outline;
    engine::Color color, outline_color;
  } cases[] = {
      {"8", 28, 2, {1, 0.8f, 0.1f, 1}, {0.1f, 0.1f, 0.5f, 1}},
      {"4", 44, 5, {1, 1, 1, 1}, {0.9f, 0.2f, 0.3f, 1}},
      {"0", 17, 1, {0.2f, 1, 0.4f, 1}, {0, 0, 0, 1}},
      {"%", 33, 3, {1, 0.5f, 0, 0.6f}, {0.3f, 0.3f, 1, 0.8f}},  // translucent layers mix every edge
      {"2", 24, 0, {0.7f, 0.7f, 0.7f, 1}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::to_string(c.px));
    engine::detail::TextRasterRequest r;
    r.utf8 = c.text;
    r.px = c.px;
    r.outline_px = c.outline;
    r.bold = true;
    r.color = c.color;
    r.outline_color = c.outline_color;
    SDL_Surface* placed = engine::detail::rasterise_text(fonts, r);
    SDL_Surface* whole = engine::detail::rasterise_text_laid_out(fonts, r);
    ASSERT_TRUE(placed && whole);
    ASSERT_EQ(placed->w, whole->w);
    ASSERT_EQ(placed->h, whole->h);
    int differ = 0;
    for (int y = 0; y < placed->h; ++y)
      for (int x = 0; x < placed->w; ++x) {
        auto px = [&](SDL_Surface* s) {
          return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        };
        differ += px(placed) != px(whole);
      }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(placed);
    SDL_FreeSurface(whole);
  }
}

// Texts that need shaping, carry two numbers or break into lines are laid out whole: the same
// surface either way.
TEST(TextRaster, TextsThatNeedTheWholeLayoutKeepIt) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  struct Case {
    const char* text;
    int wrap;
  } cases[] = {
      {"مرحبا 12", 0},   {"สวัสดี 12", 0},  {"e\u0301 12", 0}, {"3-day gift · Day 2", 0},
      {"12\nCombo", 0}, {"12 Combo", 40}, {"Combo", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::detail::TextRasterRequest r;
    r.utf8 = c.text;
    r.px = 24;
    r.outline_px = 2;
    r.wrap_px = c.wrap;
    const Ink a = ink(engine::detail::rasterise_text(fonts, r)),
              b = ink(engine::detail::rasterise_text_laid_out(fonts, r));
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_DOUBLE_EQ(a.alpha, b.alpha);
  }
}

// Damage numbers and pop-ins go through many sizes: the kept masks are bounded, and emptying
// them must never pull a mask from under a text being set (the sanitiser build sees it).
TEST(TextRaster, NumbersAndWordsAtEverySizeStayWhole) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  engine::detail::TextRasterRequest r;
  r.outline_px = 2;
  for (const char* text : {"98765432100123456789", "Wave 98765432100123456789 of many"})
    for (int px = 8; px < 90; ++px) {
      r.utf8 = text;
      r.px = px;
      const Ink k = ink(engine::detail::rasterise_text(fonts, r));
      EXPECT_GT(k.alpha, px) << text << " " << px;
    }
}

// A health number drawn all along while pop-ins go through size after size: its digits stay
// kept, and only the pop-ins' new sizes make masks (at most one each).
TEST(TextRaster, MasksInUseOutliveAFloodOfSizes) {
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok());
  engine::detail::TextRasterRequest health, popin;
  health.utf8 = "1234567890";
  health.px = 28;
  health.outline_px = popin.outline_px = 2;
  popin.utf8 = "77";
  ink(engine::detail::rasterise_text(fonts, health));
  const std::size_t before = engine::detail::glyph_masks_made();
  int sizes = 0;
  for (int round = 0; round < 2; ++round)
    for (int px = 8; px < 120; ++px, ++sizes) {
      popin.px = px + 200 * round;  // never the same size twice
      ink(engine::detail::rasterise_text(fonts, popin));
      ink(engine::detail::rasterise_text(fonts, health));
    }
  EXPECT_LE(engine::detail::glyph_masks_made() - before, static_cast<std::size_t>(sizes));
}

 }  // namespace
