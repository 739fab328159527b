#include "presentation/background_pictures.h"

#include <cmath>
#include <cstdint>

#include "engine/art.h"
#include "engine/context.h"

namespace presentation_art {
namespace {

namespace art = engine::art;
using engine::Color;
using engine::Vec2;

constexpr float kTileW = 1200;  // nominal pixels: 100 per world unit
constexpr float kTileH = kCopyHeight / kTilesPerCopy * 100;
constexpr Color kInk = Color::hex(0x9FB8FF, kPatternAlpha);

// Flat-topped hexagon outlines; the rows repeat exactly at the tile's height, and rows are
// drawn one past each edge so the lines crossing an edge appear on both sides of it.
void HexGrid(art::Image& image) {
  constexpr int kRows = 8;
  const float rowH = kTileH / kRows;
  const float r = rowH / std::sqrt(3.0f);
  const int cols = static_cast<int>(kTileW / (1.5f * r)) + 2;
  for (int j = -1; j <= kRows; ++j)
    for (int i = -1; i <= cols; ++i) {
      const Vec2 c{i * 1.5f * r, j * rowH + (i % 2 ? rowH / 2 : 0)};
      std::vector<Vec2> corners;
      for (int k = 0; k < 6; ++k) {
        const float a = 3.14159265f / 3 * k;
        corners.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
      }
      art::stroke(image, art::polygon(corners), 3, art::Paint::solid(kInk));
    }
}

// Sparse soft rings, like bubbles drifting in a dish.
void Rings(art::Image& image) {
  constexpr int kRows = 5;
  const float step = kTileH / kRows;
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < 6; ++i) {
      const Vec2 c{(i + (j % 2 ? 0.25f : 0.75f)) * kTileW / 6, (j + 0.5f) * step};
      const float radius = 18 + 10 * ((i * 7 + j * 3) % 4);
      art::fill(image, art::ring(c, radius, 4), art::Paint::solid(kInk));
    }
}

constexpr std::uint32_t kLevelColours[kBubbleColours] = {0x8E24AA, 0xD81B60, 0xE53935, 0xF4511E, 0xFB8C00,
                                                         0xFDD835, 0x7CB342, 0x00ACC1, 0x64B5F6};

// A small glassy bubble: a tinted body, a lighter rim and a glint.
void Bubble(art::Image& image, Color colour) {
  const float s = image.nominal_width();
  const Vec2 c{s / 2, s / 2};
  art::fill(image, art::circle(c, s * 0.42f), art::Paint::solid({colour.r, colour.g, colour.b, 0.35f}));
  art::fill(image, art::ring(c, s * 0.40f, s * 0.07f), art::Paint::solid(art::lighter(colour, 0.35f)));
  art::fill(image, art::circle({s * 0.36f, s * 0.34f}, s * 0.09f), art::Paint::solid({1, 1, 1, 0.8f}));
}

}  // namespace

std::string BubblePicture(int colorLevel) { return "presentation/bubble" + std::to_string(colorLevel); }

std::vector<engine::Picture> Patterns() {
  return {"presentation/pattern_dots", "presentation/pattern_hex", "presentation/pattern_rings"};
}

void RegisterBackgroundPictures(engine::Context& context) {
  auto& book = engine::PictureBook::of(context);
  book.add(kBackdrop, {kBgWidth * 100, kCopyHeight * 100}, [](art::Image& img) { art::backdrop(img, {}); });
  const auto names = Patterns();
  // Soft dots lose most of their ink to their feathered edge: a stronger ink reads as faint.
  book.add(names[0].name, {kTileW, kTileH},
           [](art::Image& img) { art::dot_pattern(img, 50, 4, Color::hex(0x9FB8FF, kPatternAlpha * 2)); });
  book.add(names[1].name, {kTileW, kTileH}, HexGrid);
  book.add(names[2].name, {kTileW, kTileH}, Rings);
  for (int level = 0; level < kBubbleColours; ++level) {
    const Color colour = Color::hex(kLevelColours[level]);
    book.add(BubblePicture(level), {32, 32}, [colour](art::Image& img) { Bubble(img, colour); });
  }
}

}  // namespace presentation_art
