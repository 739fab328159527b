// Stored draws and partial redraws must give exactly the bytes of drawing everything anew.
#include "soft_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/random.h"
#include "soft_cache.h"
#include "soft_damage.h"

namespace {

using engine::Affine2;
using engine::Color;
using engine::Rect;
using engine::detail::PixelBox;
using engine::detail::RadialMask;
using engine::detail::SoftCache;
using engine::detail::SoftCommand;
using engine::detail::SoftImage;
using engine::detail::SoftRays;

constexpr int kW = 96, kH = 80;

// Commands do not own their pictures: these live as long as the tests.
const SoftImage* keep(SoftImage image) {
  static std::vector<std::unique_ptr<SoftImage>> kept;
  return kept.emplace_back(std::make_unique<SoftImage>(std::move(image))).get();
}

// Straight-alpha texels with clear, half and opaque ones mixed, so every blend path runs.
const SoftImage* picture(int w, int h, std::uint64_t seed, bool opaque = false, int hole = -1) {
  engine::Random rng(seed);
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
  for (auto& p : argb) {
    std::uint32_t a = opaque ? 255 : rng.range(0, 4) == 0 ? 0 : rng.range(0, 2) ? 255 : rng.range(1, 255);
    p = a << 24 | static_cast<std::uint32_t>(rng.range(0, 1 << 24));
  }
  if (hole >= 0)  // one clear texel in an opaque picture: it hides nothing whole
    argb[static_cast<std::size_t>(h / 2) * w + hole] = 0;
  return keep(engine::detail::soft_from_straight(argb.data(), w, h, w));
}

// Dots on a clear field, with gaps long enough to be skipped between them.
const SoftImage* sparse(int w, int h) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h, 0);
  for (int y = 1; y < h; y += 5)
    for (int x = (y * 7) % 23; x < w; x += 29) argb[static_cast<std::size_t>(y) * w + x] = 0x80FFA040u;
  return keep(engine::detail::soft_from_straight(argb.data(), w, h, w));
}

// Opaque inside a soft frame two texels wide, like a panel.
const SoftImage* framed(int w, int h) {
  engine::Random rng(11);
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      const std::uint32_t a = edge >= 2 ? 255 : edge == 1 ? 128 : 0;
      argb[static_cast<std::size_t>(y) * w + x] = a << 24 | static_cast<std::uint32_t>(rng.range(0, 1 << 24));
    }
  return keep(engine::detail::soft_from_straight(argb.data(), w, h, w));
}

// Rows of one colour each, like a backdrop's gradient.
const SoftImage* gradient(int w, int h) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::fill_n(argb.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                0xFF000000u | static_cast<std::uint32_t>(y * 5) << 8 | 0x40);
  return keep(engine::detail::soft_from_straight(argb.data(), w, h, w));
}

const SoftImage* solid(std::uint32_t argb) {
  std::vector<std::uint32_t> px(16, argb);
  return keep(engine::detail::soft_from_straight(px.data(), 4, 4, 4));
}

// Sixteen rays fading out at 38 texels from the centre of a 80 x 80 picture.
const SoftImage* rays() {
  static const SoftImage* made =
      keep(engine::detail::soft_rays_image(80, 80, SoftRays{40, 40, 38, 16, 0.157f, 0.8f, 0x6FA8FF}));
  return made;
}

SoftCommand command(const SoftImage* img, Affine2 map, Rect rect, Color tint = {1, 1, 1, 1},
                    PixelBox clip = {0, 0, kW, kH}) {
  SoftCommand c{img,
                img->id.value,
                {0, 0, static_cast<float>(img->w), static_cast<float>(img->h)},
                rect,
                map,
                tint,
                false,
                {},
                clip.x0,
                clip.y0,
                clip.x1,
                clip.y1};
  return c;
}

Affine2 turned(float degrees, float x, float y) {
  Affine2 r = Affine2::rotate(degrees);
  r.tx = x, r.ty = y;
  return r;
}

struct Case {
  const char* name;
  SoftCommand draw;
};

std::vector<Case> cases() {
  auto pic = picture(37, 23, 5), opaque = picture(30, 40, 9, true);
  SoftCommand masked = command(pic, Affine2::translate({20, 10}), {0, 0, 50, 40});
  masked.masked = true;
  masked.mask = RadialMask{30, 250};
  SoftCommand window = command(pic, Affine2::translate({5, 5}), {0, 0, 60, 50});
  window.src = {3.5f, 2.25f, 20, 11};
  return {
      {"scaled down", command(pic, Affine2::translate({3.3f, 4.6f}), {0, 0, 25.5f, 15})},
      {"scaled up and flipped",
       command(pic, Affine2::scale({-1, 1}) * Affine2::translate({-90, 2}), {0, 0, 80, 60})},
      {"turned", command(pic, turned(33, 50, 10), {-20, -10, 55, 40})},
      {"tinted", command(pic, Affine2::translate({7, 9}), {0, 0, 74, 46}, {0.9f, 0.4f, 0.7f, 0.6f})},
      {"turned and tinted", command(opaque, turned(-70, 40, 60), {0, 0, 45, 60}, {1, 1, 1, 0.5f})},
      {"masked", masked},
      {"source window", window},
      {"clipped", command(pic, turned(12, 10, 5), {0, 0, 80, 60}, {1, 1, 1, 1}, {17, 11, 61, 53})},
      {"partly off-screen", command(opaque, Affine2::translate({-13.7f, 50.2f}), {0, 0, 61, 81})},
      {"solid dim",
       command(solid(0xFFFFFFFF), Affine2::translate({-1, -1}), {0, 0, 100, 90}, {0, 0, 0, 0.55f})},
      {"solid opaque", command(solid(0xFF3366AA), Affine2::translate({10.5f, 3}), {0, 0, 40, 50})},
      {"solid turned", command(solid(0x80FF4020), turned(20, 30, 0), {0, 0, 40, 50})},
      {"sparse 1:1 tinted",
       command(sparse(90, 70), Affine2::translate({-4, 3}), {0, 0, 90, 70}, {1, 1, 1, 0.7f})},
      {"sparse scaled", command(sparse(90, 70), Affine2::translate({2, 1}), {0, 0, 70, 60})},
      {"gradient scaled and tinted",
       command(gradient(30, 40), Affine2::translate({-3, -2}), {0, 0, 110, 90}, {0.5f, 1, 1, 0.8f})},
      {"gradient turned", command(gradient(30, 40), turned(25, 40, -5), {0, 0, 45, 60})},
      {"rays turned", command(rays(), turned(10, 45, 35) * Affine2::translate({-45, -45}), {0, 0, 90, 90})},
      {"rays shrunk and tinted",
       command(rays(), Affine2::translate({20.3f, 10.6f}), {0, 0, 60, 60}, {1, 0.8f, 0.6f, 0.5f})},
  };
}

std::vector<std::uint32_t> draw(const std::vector<SoftCommand>& commands, SoftCache* cache = nullptr,
                                int threads = 1) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH, 0xFF102030u);
  engine::detail::soft_execute(px.data(), kW, kH, kW, commands, threads, cache);
  return px;
}

TEST(SoftRaster, StoredDrawsGiveTheBytesOfDrawingAnew) {
  // An opaque backdrop first, as in the game: stored pixels must blend over a real picture.
  SoftCommand backdrop = command(picture(41, 33, 2, true), Affine2::translate({0, 0}), {0, 0, kW, kH});
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::vector<SoftCommand> frame{backdrop, c.draw};
    std::vector<std::uint32_t> direct = draw(frame);
    // (a store that keeps magnified draws too, which the renderer's does not)
    SoftCache cache(std::size_t{12} << 20, 30, 1e9);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(draw(frame, &cache), direct) << "frame " << f;
    if (!c.draw.image->solid) {
      EXPECT_GT(cache.bytes(), 0u);  // the draw was served from the store
    }
    // A picture of one colour (or a row of one) is filled, not sampled, and the clear texels
    // between runs are skipped: the same bytes as sampling and blending every texel.
    auto sampled = std::make_shared<SoftImage>(*c.draw.image);
    sampled->solid = false;
    sampled->runs = {};
    for (SoftImage::Row& row : sampled->rows) row.colour = 0;
    sampled->rows_uniform = false;
    frame[1].set_image(*sampled);
    EXPECT_EQ(draw(frame), direct);
  }
}

TEST(SoftRaster, EachRowKnowsItsVisibleTexelsItsColourAndItsRuns) {
  // A clear row, a row of one colour, a row of two texels with a clear one between.
  const std::uint32_t c = 0xFF112233u, red = 0xFFFF0000u, faint = 0x80FF0000u;
  const std::vector<std::uint32_t> argb{0, 0, 0, 0, c, c, c, c, 0, red, 0, faint};
  const SoftImage img = engine::detail::soft_from_straight(argb.data(), 4, 3, 4);
  ASSERT_EQ(img.rows.size(), 4u);  // one more, which ends the last row's runs
  EXPECT_EQ(img.rows[0].begin, img.rows[0].end);
  EXPECT_EQ(img.rows[0].colour, 0u);  // nothing to fill
  EXPECT_EQ(img.rows[1].begin, 0);
  EXPECT_EQ(img.rows[1].end, 4);
  EXPECT_EQ(img.rows[1].colour, 0xFF112233u);
  EXPECT_EQ(img.rows[2].begin, 1);
  EXPECT_EQ(img.rows[2].end, 4);
  EXPECT_EQ(img.rows[2].colour, 0u);  // not of one colour: sampled
  EXPECT_FALSE(img.rows_uniform);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(img.rows[y].runs, img.runs.first[y]);
    EXPECT_EQ(img.rows[y + 1].runs, img.runs.first[y + 1]);
  }
  EXPECT_EQ(img.rows[3].runs, static_cast<std::int32_t>(img.runs.pairs.size()));
}

TEST(SoftRaster, StoreIsBoundedAndForgetsWhatMoved) {
  auto pic = picture(37, 23, 5);
  SoftCache cache(64 * 64 * 4, 2);
  std::vector<SoftCommand> big{command(picture(120, 100, 5), Affine2::translate({0, 0}), {0, 0, kW, kH})};
  draw(big, &cache);
  draw(big, &cache);
  EXPECT_EQ(cache.bytes(), 0u);  // larger than the cap: drawn directly every time
  // A draw that stretches its picture to more than twice its texels reads them from the
  // cache: it is not stored, unless the limit says otherwise.
  std::vector<SoftCommand> stretched{command(pic, Affine2::translate({2, 2}), {0, 0, 60, 40})};
  SoftCache any_size(64 * 64 * 4, 2, 1e9);
  for (int f = 0; f < 2; ++f) draw(stretched, &cache), draw(stretched, &any_size);
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(any_size.bytes(), 60u * 40 * 4);
  std::vector<SoftCommand> small{command(pic, Affine2::translate({1, 1}), {0, 0, 30, 20})};
  draw(small, &cache);
  EXPECT_EQ(cache.bytes(), 0u);  // seen once: nothing stored yet
  draw(small, &cache);
  EXPECT_EQ(cache.bytes(), 30u * 20 * 4);
  for (int f = 0; f < 4; ++f) draw({}, &cache);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(SoftRaster, StoreFindsARepeatWhereverItStandsInTheList) {
  auto pic = picture(37, 23, 5);
  SoftCommand a = command(pic, turned(10, 20, 15), {0, 0, 40, 30});
  SoftCommand b = command(pic, Affine2::translate({50.5f, 40}), {0, 0, 25, 15});
  auto moving = [&](int f) { return command(pic, Affine2::translate({3.0f * f, 60}), {0, 0, 30, 20}); };
  SoftCache measure;
  draw({a}, &measure), draw({a}, &measure);
  const std::size_t A = measure.bytes();
  measure.clear();
  draw({b}, &measure), draw({b}, &measure);
  const std::size_t B = measure.bytes();
  ASSERT_GT(A, 0u);
  ASSERT_GT(B, 0u);
  // Draws that come and go ahead of the repeated ones shift them in the list.
  struct Frame {
    std::vector<SoftCommand> draws;
    std::size_t bytes;
  } frames[] = {
      {{a, moving(0)}, 0},
      {{moving(1), moving(2), a}, A},         // seen again two places on
      {{a, b, a}, A},                         // the same draw twice is stored once
      {{moving(3), moving(8), b, a}, A + B},  // seen once, then again a place on
      {{}, A + B},
      {{moving(4)}, A + B},
      {{moving(5), moving(6), moving(7), b, a}, A + B},  // back within the keep window
  };
  SoftCache cache;
  for (const Frame& f : frames) {
    SCOPED_TRACE(&f - frames);
    EXPECT_EQ(draw(f.draws, &cache), draw(f.draws));
    EXPECT_EQ(cache.bytes(), f.bytes);
  }
}

TEST(SoftRaster, StoreDoesNotTakeAPictureForTheOneFreedWhereItIs) {
  std::optional<SoftImage> slot(*picture(37, 23, 5));
  SoftCommand c = command(&*slot, turned(10, 20, 15), {0, 0, 40, 30});
  SoftCache cache;
  draw({c}, &cache);
  draw({c}, &cache);
  ASSERT_GT(cache.bytes(), 0u);
  slot.emplace(*picture(37, 23, 6));
  c = command(&*slot, turned(10, 20, 15), {0, 0, 40, 30});
  EXPECT_EQ(draw({c}, &cache), draw({c}));
}

TEST(SoftRaster, RedrawingOnlyTheDamageGivesTheWholeFrame) {
  auto pic = picture(37, 23, 5), opaque = picture(41, 33, 2, true);
  SoftCommand back = command(opaque, Affine2::translate({0, 0}), {0, 0, kW, kH});
  SoftCommand a = command(pic, turned(15, 30, 20), {0, 0, 30, 20});
  SoftCommand b = command(pic, Affine2::translate({60, 50}), {0, 0, 20, 14}, {1, 0.5f, 0.5f, 0.8f});
  SoftCommand top = command(pic, Affine2::translate({10, 40}), {0, 0, 70, 30});
  SoftCommand a_moved = a, b_tinted = b;
  a_moved.map.tx += 3.4f;
  b_tinted.tint.a = 0.3f;
  SoftCommand lid = command(opaque, Affine2::translate({20.7f, 10.8f}), {0, 0, 50.4f, 40.6f});
  SoftCommand holed = lid, lid_moved = lid, lid_faded = lid;
  holed.set_image(*picture(41, 33, 2, true, 20));
  lid_moved.map.ty += 2;
  lid_faded.tint.a = 0.9f;
  SoftCommand spin = command(rays(), turned(4, 48, 40) * Affine2::translate({-40, -40}), {0, 0, 80, 80});
  SoftCommand spun = spin;
  spun.map = turned(4.17f, 48, 40) * Affine2::translate({-40, -40});
  // A 1:1 picture moved by less than a pixel: onto the same texels, then across one.
  SoftCommand dots = command(sparse(90, 70), Affine2::translate({-4, 3}), {0, 0, 90, 70});
  SoftCommand dots_nudged = dots, dots_crossed = dots;
  dots_nudged.map.tx -= 0.2f, dots_nudged.map.ty += 0.3f;
  dots_crossed.map.ty += 0.6f;
  // A framed panel over the middle, and its left edge alone stretched down the side (a piece
  // of a nine-slice): what is under their opaque insides does not show.
  SoftCommand panel = command(framed(30, 24), Affine2::translate({14.3f, 9.6f}), {0, 0, 60, 48});
  SoftCommand edge = command(framed(30, 24), Affine2::translate({2, 4}), {0, 0, 16, 70});
  edge.src = {0, 6, 4, 12};
  SoftCommand inside = command(pic, Affine2::translate({30, 25}), {0, 0, 20, 15});
  SoftCommand inside_moved = inside, at_edge = command(pic, Affine2::translate({9, 30}), {0, 0, 12, 10});
  inside_moved.map.tx += 4.6f;
  SoftCommand at_edge_moved = at_edge, beside = command(pic, Affine2::translate({11.5f, 30}), {0, 0, 5, 8});
  at_edge_moved.map.ty += 1.5f;
  SoftCommand beside_moved = beside;
  beside_moved.map.ty += 3;
  SoftCommand small = command(pic, Affine2::translate({30, 20}), {0, 0, 20, 15});
  SoftCommand small_moved = small, small_out = small;
  small_moved.map.tx += 1.3f;
  small_out.map.tx += 25;
  struct Change {
    const char* name;
    std::vector<SoftCommand> before, after;
    bool hidden = false;  // nothing to draw again
  } changes[] = {
      {"moved under another", {back, a, b, top}, {back, a_moved, b, top}},
      {"retinted", {back, a, b, top}, {back, a, b_tinted, top}},
      {"added", {back, a, top}, {back, a, b, top}},
      {"removed", {back, a, b, top}, {back, b, top}},
      {"backdrop gone", {back, a}, {a}},
      {"hidden under an opaque draw", {back, small, lid}, {back, small_moved, lid}, true},
      {"moved over an opaque draw", {back, a, lid, small}, {back, a_moved, lid, small_moved}},
      {"out from under it", {back, small, lid}, {back, small_out, lid}},
      {"the cover moved", {back, small, lid}, {back, small, lid_moved}},
      {"the cover faded", {back, small, lid}, {back, small, lid_faded}},
      {"a cover with a hole", {back, small, holed}, {back, small_moved, holed}},
      {"added under a cover", {back, lid}, {back, small, lid}, true},
      {"rays turned on, under others", {back, spin, top, b}, {back, spun, top, b}},
      {"nudged onto the same texels", {back, dots, top}, {back, dots_nudged, top}, true},
      {"under a framed panel's inside", {back, inside, panel}, {back, inside_moved, panel}, true},
      {"under a framed panel's edge", {back, at_edge, panel}, {back, at_edge_moved, panel}},
      {"under an edge piece's opaque side", {back, beside, edge}, {back, beside_moved, edge}, true},
      {"nudged across a texel", {back, dots, top}, {back, dots_crossed, top}},
  };
  for (const Change& c : changes)
    for (bool stored : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (stored ? ", stored draws" : ""));
      SoftCache store;
      SoftCache* cache = stored ? &store : nullptr;
      std::vector<std::uint32_t> px = draw(c.before, cache);
      auto areas = engine::detail::soft_damage(c.before, c.after, kW, kH, 16);
      EXPECT_EQ(areas.empty(), c.hidden);
      // Opaque boxes carried from the frame before change nothing, and come out as the
      // after frame's own wherever they were worked out.
      std::vector<PixelBox> carried;
      for (const SoftCommand& d : c.before) carried.push_back(engine::detail::soft_opaque_box(d));
      EXPECT_EQ(engine::detail::soft_damage(c.before, c.after, kW, kH, 16, &carried), areas);
      ASSERT_EQ(carried.size(), c.after.size());
      for (std::size_t i = 0; i < carried.size(); ++i) {
        if (carried[i].x1 < 0) continue;  // not worked out
        EXPECT_EQ(carried[i], engine::detail::soft_opaque_box(c.after[i])) << i;
      }
      for (const PixelBox& r : areas)
        for (int y = r.y0; y < r.y1; ++y)
          std::fill(px.begin() + y * kW + r.x0, px.begin() + y * kW + r.x1, 0xFF102030u);
      engine::detail::soft_execute_areas(px.data(), kW, c.after, areas, 1, cache);
      EXPECT_EQ(px, draw(c.after));
    }
  EXPECT_TRUE(engine::detail::soft_damage({back, a}, {back, a}, kW, kH).empty());
}

// What a draw over an opaque colour must leave at one pixel, from the exact map: the texel
// under the pixel's centre blended over it, or the colour where the centre is outside the
// rectangle. Where the centre lies within rounding of a texel's edge or of the rectangle's,
// either neighbour is right.
std::vector<std::uint32_t> expected_at(const SoftCommand& c, int x, int y, std::uint32_t under) {
  constexpr double kEps = 2e-3;  // texels: 16.16 steps drift this far across a row at most
  const Affine2 inv = c.map.inverse();
  const double px = x + 0.5, py = y + 0.5;
  const double lx = inv.a * px + inv.c * py + inv.tx, ly = inv.b * px + inv.d * py + inv.ty;
  const double u = c.src.x + (lx - c.rect.x) * c.src.w / c.rect.w,
               v = c.src.y + (ly - c.rect.y) * c.src.h / c.rect.h;
  const SoftImage& img = *c.image;
  auto near = [&](double a, double b) { return std::abs(a - b) < kEps; };
  const bool inside = u >= c.src.x && u < c.src.x + c.src.w && v >= c.src.y && v < c.src.y + c.src.h;
  const bool edge =
      near(u, c.src.x) || near(u, c.src.x + c.src.w) || near(v, c.src.y) || near(v, c.src.y + c.src.h);
  std::vector<std::uint32_t> out;
  if (!inside || edge) out.push_back(under);
  if (!inside && !edge) return out;
  auto texels = [&](double t, int size) {
    std::vector<int> at{std::clamp(static_cast<int>(std::floor(t)), 0, size - 1)};
    for (double d : {-kEps, kEps})
      if (int i = std::clamp(static_cast<int>(std::floor(t + d)), 0, size - 1); i != at[0]) at.push_back(i);
    return at;
  };
  for (int iv : texels(v, img.h))
    for (int iu : texels(u, img.w)) {
      const std::uint32_t s = img.px[static_cast<std::size_t>(iv) * img.w + iu], keep = 255 - (s >> 24);
      std::uint32_t blended = 0;
      for (int ch = 0; ch < 32; ch += 8) {
        const std::uint32_t t = ((under >> ch) & 0xFF) * keep + 128;
        blended |= (((s >> ch) & 0xFF) + ((t + (t >> 8)) >> 8)) << ch;
      }
      out.push_back(blended);
    }
  return out;
}

// Where a draw says it paints opaquely, nothing under it shows: drawn over black and over
// white, those pixels come out the same. Pieces of a framed panel at fractional places and
// scales, stretched far, mirrored.
TEST(SoftRaster, OpaqueBoxesHideWhatIsUnder) {
  engine::Random rng(3);
  const SoftImage* panel = framed(30, 24);
  const SoftImage* full = picture(13, 9, 4, true);
  int boxes = 0;
  for (int i = 0; i < 300; ++i) {
    SoftCommand c = command(rng.range(0, 2) ? panel : full,
                            Affine2::translate({rng.range(-10.0f, 60.0f), rng.range(-10.0f, 50.0f)}),
                            {0, 0, rng.range(1.0f, 90.0f), rng.range(1.0f, 80.0f)});
    const float sx = rng.range(0.0f, c.image->w - 1.0f), sy = rng.range(0.0f, c.image->h - 1.0f);
    if (rng.range(0, 2)) c.src = {sx, sy, rng.range(0.5f, c.image->w - sx), rng.range(0.5f, c.image->h - sy)};
    if (rng.range(0, 4) == 0) c.map = c.map * Affine2::scale({-1, 1}), c.rect.x = -c.rect.w;
    const PixelBox box = engine::detail::soft_opaque_box(c);
    if (box.empty()) continue;
    ++boxes;
    std::vector<std::uint32_t> black(static_cast<std::size_t>(kW) * kH, 0xFF000000u),
        white(black.size(), ~0u);
    engine::detail::soft_execute(black.data(), kW, kH, kW, {c}, 1);
    engine::detail::soft_execute(white.data(), kW, kH, kW, {c}, 1);
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x)
        ASSERT_EQ(black[y * kW + x], white[y * kW + x]) << "draw " << i << " at " << x << "," << y;
  }
  EXPECT_GT(boxes, 100);
}

// A band starts from the last draw that paints all of it opaquely: what the list draws at
// once must be what its draws give one after another, with panels covering some bands whole,
// some in part and some not at all.
TEST(SoftRaster, DrawsHiddenUnderAnOpaqueDrawChangeNoByte) {
  engine::Random rng(5);
  const SoftImage* panel = framed(30, 24);
  const SoftImage* pic = picture(37, 23, 5);
  const SoftImage* full = picture(13, 9, 4, true);
  for (int scene = 0; scene < 40; ++scene) {
    std::vector<SoftCommand> list{command(full, Affine2::translate({0, 0}), {0, 0, kW, kH})};
    for (int i = 0; i < 8; ++i) {
      const int kind = rng.range(0, 3);
      const SoftImage* img = kind == 0 ? panel : kind == 1 ? full : pic;
      const float w = kind == 2 ? rng.range(5.0f, 40.0f) : rng.range(20.0f, 1.3f * kW);
      const float h = kind == 2 ? rng.range(5.0f, 30.0f) : rng.range(20.0f, 1.3f * kH);
      list.push_back(
          command(img, Affine2::translate({rng.range(-20.0f, kW - 10.0f), rng.range(-20.0f, kH - 10.0f)}),
                  {0, 0, w, h}, rng.range(0, 4) ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.6f}));
    }
    std::vector<std::uint32_t> one_by_one(static_cast<std::size_t>(kW) * kH, 0xFF102030u);
    for (const SoftCommand& c : list) engine::detail::soft_execute(one_by_one.data(), kW, kH, kW, {c}, 1);
    for (bool stored : {false, true}) {
      SCOPED_TRACE("scene " + std::to_string(scene) + (stored ? ", stored draws" : ""));
      SoftCache store;
      EXPECT_EQ(draw(list, stored ? &store : nullptr), one_by_one);
    }
  }
}

TEST(SoftRaster, FillsOneOverAnotherGiveTheBytesOfFillingOneAtATime) {
  // Dims of two dialogs one over the other are filled in one pass where they paint the same
  // pixels; a fill of another size, tint or clip, an opaque or clear one, or a picture between
  // them must end the stack where it stands.
  engine::Random rng(11);
  const SoftImage* white = solid(0xFFFFFFFF);
  const SoftImage* pic = picture(37, 23, 5);
  const Rect screen{0, 0, kW + 2.0f, kH + 2.0f};
  for (int scene = 0; scene < 60; ++scene) {
    std::vector<SoftCommand> list{
        command(picture(13, 9, 4, true), Affine2::translate({0, 0}), {0, 0, kW, kH})};
    for (int i = 0; i < 7; ++i) {
      const int kind = rng.range(0, 9);
      const Color tint = kind == 5   ? Color{0.2f, 0.4f, 0.6f, 1}
                         : kind == 6 ? Color{1, 1, 1, 0}
                                     : Color{rng.range(0.0f, 1.0f), 0.3f, 0.8f, rng.range(0.05f, 0.95f)};
      SoftCommand c = command(white, Affine2::translate({-1, -1}), screen, tint);
      if (kind == 7)
        c = command(white, Affine2::translate({rng.range(-5.0f, 30.0f), 3}), {0, 0, 50, 40}, tint);
      if (kind == 8) c.clip_y0 = rng.range(1, kH / 2), c.clip_x1 = rng.range(kW / 2, kW);
      if (kind == 4) c = command(pic, Affine2::translate({rng.range(-10.0f, 60.0f), 8}), {0, 0, 40, 30});
      list.push_back(c);
    }
    std::vector<std::uint32_t> one_by_one(static_cast<std::size_t>(kW) * kH, 0xFF102030u);
    for (const SoftCommand& c : list) engine::detail::soft_execute(one_by_one.data(), kW, kH, kW, {c}, 1);
    SCOPED_TRACE("scene " + std::to_string(scene));
    EXPECT_EQ(draw(list), one_by_one);
    // Only part of the frame, as a redraw of damage asks for it.
    std::vector<std::uint32_t> part = one_by_one;
    const std::vector<PixelBox> areas{{3, 5, 40, 37}, {40, 37, kW, kH}};
    for (const PixelBox& a : areas)
      for (int y = a.y0; y < a.y1; ++y)
        std::fill(part.begin() + y * kW + a.x0, part.begin() + y * kW + a.x1, 0xFF102030u);
    engine::detail::soft_execute_areas(part.data(), kW, list, areas, 1);
    EXPECT_EQ(part, one_by_one);
  }
}

TEST(SoftRaster, EachPixelShowsTheTexelUnderItsCentre) {
  auto gem = picture(35, 35, 3), narrow = picture(9, 30, 4), wide = picture(90, 20, 8);
  SoftCommand window = command(wide, Affine2::translate({2.6f, 30.2f}), {0, 0, 70, 25});
  window.src = {10.5f, 3.25f, 60, 14};
  const Case draws[] = {
      // Shrunk as play's gems are, across the boundary between two bands of rows.
      {"shrunk across bands", command(gem, Affine2::translate({20.37f, 17.61f}), {0, 0, 27.5f, 27.5f})},
      {"shrunk and flipped",
       command(gem, Affine2::scale({-1, 1}) * Affine2::translate({-70.2f, 50.3f}), {0, 0, 27.5f, 27.5f})},
      {"grown", command(gem, Affine2::translate({-6.8f, 3.1f}), {0, 0, 80.3f, 71})},
      {"narrow picture", command(narrow, Affine2::translate({40.45f, 12.2f}), {0, 0, 13.7f, 60})},
      {"shrunk to a third", command(wide, Affine2::translate({5.5f, 60.5f}), {0, 0, 29.6f, 6.7f})},
      {"source window", window},
      {"clipped",
       command(gem, Affine2::translate({30.3f, 20.7f}), {0, 0, 50, 50}, {1, 1, 1, 1}, {37, 29, 61, 70})},
      {"turned", command(gem, turned(27, 45, 8), {0, 0, 40, 44})},
  };
  const std::uint32_t under = 0xFF102030u;
  // The whole frame, and a few areas of it as a partial redraw draws them.
  const std::vector<std::vector<PixelBox>> redraws{{{0, 0, kW, kH}},
                                                   {{0, 0, 33, 40}, {41, 20, 70, 33}, {5, 40, 96, 80}}};
  for (const Case& c : draws)
    for (const std::vector<PixelBox>& areas : redraws) {
      SCOPED_TRACE(std::string(c.name) + (areas.size() > 1 ? ", in areas" : ""));
      std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH, under);
      engine::detail::soft_execute_areas(px.data(), kW, {c.draw}, areas, 1);
      int wrong = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool drawn = std::any_of(areas.begin(), areas.end(), [&](const PixelBox& a) {
            return x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
          });
          const bool clipped =
              x < c.draw.clip_x0 || x >= c.draw.clip_x1 || y < c.draw.clip_y0 || y >= c.draw.clip_y1;
          const std::vector<std::uint32_t> ok =
              drawn && !clipped ? expected_at(c.draw, x, y, under) : std::vector<std::uint32_t>{under};
          const std::uint32_t got = px[static_cast<std::size_t>(y) * kW + x];
          if (std::find(ok.begin(), ok.end(), got) == ok.end() && ++wrong <= 3)
            ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << got << ", expected " << ok[0];
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST(SoftRaster, ThreadsAndStoreChangeNoByte) {
  std::vector<SoftCommand> frame;
  for (const Case& c : cases()) frame.push_back(c.draw);
  while (frame.size() < 24) frame.push_back(frame[frame.size() % 11]);  // enough to share out
  std::vector<std::uint32_t> one = draw(frame);
  SoftCache cache;
  draw(frame, &cache, 4);
  EXPECT_EQ(draw(frame, &cache, 4), one);
}

// Rays worked out from their geometry look as their bake does: the same ink, the same
// places, edges a little crisper.
TEST(SoftRaster, RaysWorkedOutMatchTheirBake) {
  const engine::art::RaysLook look{
      .count = 16, .width_deg = 9, .radius = 45, .color = Color::hex(0x6FA8FF, 0.6f)};
  constexpr int kSize = 100;  // nominal 100 at one pixel a unit
  engine::art::Image baked(kSize, kSize);
  engine::art::rays(baked, look);
  const auto argb = baked.to_argb8();
  const SoftImage* bake = keep(engine::detail::soft_from_straight(argb.data(), kSize, kSize, kSize));
  const SoftImage* geometry = keep(engine::detail::soft_rays_image(
      kSize, kSize, SoftRays{50, 50, 45, 16, 9 * engine::kDegToRad, 0.6f, 0x6FA8FF}));
  for (float degrees : {0.0f, 7.5f, 33.0f}) {
    SCOPED_TRACE(degrees);
    // Drawn the same way over black, turned about the centre of a 100 x 100 frame.
    const Affine2 map = turned(degrees, 50, 50) * Affine2::translate({-50, -50});
    std::vector<std::uint32_t> a(kSize * kSize, 0xFF000000u), b = a;
    engine::detail::soft_execute(
        a.data(), kSize, kSize, kSize,
        {command(bake, map, {0, 0, kSize, kSize}, {1, 1, 1, 1}, {0, 0, kSize, kSize})}, 1);
    engine::detail::soft_execute(
        b.data(), kSize, kSize, kSize,
        {command(geometry, map, {0, 0, kSize, kSize}, {1, 1, 1, 1}, {0, 0, kSize, kSize})}, 1);
    double ink_a = 0, ink_b = 0, off = 0;
    int far_off = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
      const int da = a[i] & 0xFF, db = b[i] & 0xFF;  // blue carries the most
      ink_a += da, ink_b += db, off += std::abs(da - db);
      far_off += std::abs(da - db) > 40;
    }
    EXPECT_NEAR(ink_b / ink_a, 1, 0.03);
    // Levels a pixel on average, and only edge pixels far off: the bake turned samples its
    // texels to stairs along the edges, which the rays worked out have not.
    EXPECT_LT(off / (kSize * kSize), degrees == 0 ? 1.0 : 3.0);
    EXPECT_LT(far_off, kSize * kSize / (degrees == 0 ? 200 : 50));
  }
}

// A partial redraw asks for parts of rows: each part must hold the texels of the whole row.
TEST(SoftRaster, RaysTexelsDoNotDependOnThePartOfTheRowAskedFor) {
  const SoftRays rays{250, 250, 250, 16, 0.157f, 0.22f, 0x6FA8FF};
  struct Row {
    std::int64_t u, v, du, dv;
  } rows[] = {
      {0, 250 << 16, 43690, 0},                   // through the centre, magnified
      {30 << 16, 100 << 16, 42000, 11300},        // turned
      {480 << 16, 400 << 16, -60000, -26000},     // turned the other way, shrunk
      {(250 << 16) + 7, 10 << 16, 3, 65536 * 2},  // nearly along a column
  };
  constexpr int kN = 600;
  for (const Row& r : rows) {
    const engine::detail::SoftRaysRows draw(rays, r.du, r.dv, 1.5f);
    std::vector<std::uint32_t> whole(kN + 8, 0), part(kN + 8);
    std::int32_t runs[2 * engine::detail::kMaxRays];
    std::vector<std::uint32_t> row(kN + 8, 0);
    int made = draw.row(whole.data(), runs, 0, kN, r.u, r.v);
    for (int k = 0; k < made; ++k)
      std::copy(whole.begin() + runs[2 * k], whole.begin() + runs[2 * k + 1], row.begin() + runs[2 * k]);
    EXPECT_GT(std::count_if(row.begin(), row.end(), [](std::uint32_t p) { return p != 0; }), 0);
    for (auto [first, n] : {std::pair{0, 37}, std::pair{101, 5}, std::pair{250, 263}, std::pair{599, 1}}) {
      std::fill(part.begin(), part.end(), 0xDEADBEEFu);
      made = draw.row(part.data(), runs, first, n, r.u, r.v);
      std::vector<std::uint32_t> got(n, 0);
      for (int k = 0; k < made; ++k) {
        ASSERT_LE(runs[2 * k + 1], n);
        std::copy(part.begin() + runs[2 * k], part.begin() + runs[2 * k + 1], got.begin() + runs[2 * k]);
      }
      EXPECT_EQ(got, std::vector<std::uint32_t>(row.begin() + first, row.begin() + first + n)) << first;
    }
  }
}

// A part of a row far from the centre passes over the rays it cannot meet: random rays, rows
// at every angle, scale and distance, and windows of every width give the texels of working
// out every ray (fails if the rays' edges are not widened by the pixels a span may take).
TEST(SoftRaster, RaysPassedOverChangeNoTexel) {
  engine::Random rng(11);
  for (int trial = 0; trial < 2000; ++trial) {
    const int count = rng.range(1, engine::detail::kMaxRays + 1);
    const float period = 6.2831853f / static_cast<float>(count);
    const SoftRays rays{250,  250,     rng.range(60.0f, 250.0f), count, rng.range(0.02f, 0.9f) * period,
                        0.8f, 0x6FA8FF};
    const double angle = rng.range(0.0f, 6.2831853f), step = rng.range(0.3f, 2.5f);
    const auto du = static_cast<std::int64_t>(std::cos(angle) * step * 65536),
               dv = static_cast<std::int64_t>(std::sin(angle) * step * 65536);
    const float px = rng.range(0.5f, 3.0f);
    const engine::detail::SoftRaysRows narrowed(rays, du, dv, px), every(rays, du, dv, px, false);
    const int first = rng.range(0, 500), n = rng.range(1, 120);
    // The window's middle at a point inside the rays' circle, at any angle and distance.
    const double at = rng.range(0.0f, 6.2831853f), far = rng.range(0.0f, rays.radius);
    const double mid = first + n / 2.0;
    const auto u = static_cast<std::int64_t>((rays.cx + far * std::cos(at)) * 65536 - mid * du),
               v = static_cast<std::int64_t>((rays.cy + far * std::sin(at)) * 65536 - mid * dv);
    auto texels = [&](const engine::detail::SoftRaysRows& draw) {
      std::vector<std::uint32_t> out(n + 8), got(n, 0);
      std::int32_t runs[2 * engine::detail::kMaxRays];
      const int made = draw.row(out.data(), runs, first, n, u, v);
      for (int k = 0; k < made; ++k)
        std::copy(out.begin() + runs[2 * k], out.begin() + runs[2 * k + 1], got.begin() + runs[2 * k]);
      return got;
    };
    ASSERT_EQ(texels(narrowed), texels(every)) << "trial " << trial;
  }
}

// A radial mask keeps the pixels whose angle from the picture's centre (clockwise from the
// top) lies in its sweep, whichever way and however far it turns.
TEST(SoftRaster, RadialMaskKeepsItsSweep) {
  constexpr int kSide = 61;
  const SoftImage* opaque = solid(0xFFFFFFFF);
  const RadialMask masks[] = {{30, 250}, {0, 90}, {350, -120}, {10, 360}, {45, 180}, {200, 5}};
  for (const RadialMask& m : masks) {
    SCOPED_TRACE(testing::Message() << m.start << " " << m.sweep);
    SoftCommand c = command(opaque, Affine2::translate({10, 10}), {0, 0, kSide, kSide});
    c.masked = true, c.mask = m;
    std::vector<std::uint32_t> px = draw({c});
    int wrong = 0;
    for (int y = 10; y < 10 + kSide; ++y)
      for (int x = 10; x < 10 + kSide; ++x) {
        // The pixel's centre from the picture's, y down.
        const double dx = x + 0.5 - (10 + kSide / 2.0), dy = y + 0.5 - (10 + kSide / 2.0);
        if (std::hypot(dx, dy) < 1) continue;
        const double angle = std::atan2(dx, -dy) * 180 / M_PI;
        double rel = std::fmod((m.sweep >= 0 ? angle - m.start : m.start - angle) + 720, 360);
        const double edge = std::min({rel, std::fabs(rel - std::fabs(m.sweep)), 360 - rel});
        if (edge < 1.5 && std::fabs(m.sweep) < 360) continue;  // within a pixel of an edge
        const bool kept = px[static_cast<std::size_t>(y) * kW + x] == 0xFFFFFFFFu;
        wrong += kept != (rel <= std::fabs(m.sweep));
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
