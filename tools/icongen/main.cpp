// Draws the application icon with the art kit at the sizes the desktop asks for: a virus
// seen from below by the ship, on the playfield's night gradient.
// Usage: icongen OUTPUT_DIR   (writes splitfire-64.png, splitfire-128.png, splitfire-256.png)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/art.h"

namespace art = engine::art;
using engine::Color;
using engine::Vec2;

namespace {

// Paints `part` over `into` with its top-left corner at `at` (nominal units of `into`).
void composite(art::Image& into, const art::Image& part, Vec2 at) {
  // Offsets are scaled to pixels and cut to whole numbers: at scale 0.25, {96, 14} becomes pixel
  // 24, 3.
  int ox = static_cast<int>(at.x * into.scale()), oy = static_cast<int>(at.y * into.scale());
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) {
      Color p = part.pixel(x, y);
      // Pixels hold colour already multiplied by alpha. Dividing restores the plain colour, and
      // alpha goes to blend as coverage: red 0.25 at alpha 0.5 becomes red 0.5 blended by half.
      // Skipping zero alpha also avoids dividing by zero.
      if (p.a <= 0) continue;
      into.blend(ox + x, oy + y, {p.r / p.a, p.g / p.a, p.b / p.a, 1}, p.a);
    }
}

art::Image icon(int pixels) {
  // All coordinates below are on a 256-unit grid; only the scale changes with the size, 0.25 for
  // 64 pixels. The parts must use the same scale, since composite copies them pixel for pixel.
  const float scale = pixels / 256.0f;
  art::Image image(256, 256, scale);
  art::Shape tile = art::rounded_rect({8, 8}, {248, 248}, 52);
  art::shadow(image, tile, {0, 4}, 6, Color::hex(0x000000, 0.45f));
  art::fill(image, tile,
            art::Paint::linear({128, 8}, Color::hex(0x0B1026), {128, 248}, Color::hex(0x1B2A5A)));
  art::stroke(image, tile, 5, art::Paint::solid(Color::hex(0x6FA8FF)));

  art::Image virus(150, 150, scale);
  art::CreatureLook look;
  look.body = Color::hex(0xE53935);
  look.spike_count = 9;
  look.rotation_deg = 12;
  art::creature(virus, look);
  composite(image, virus, {96, 14});

  art::Image bullet(18, 44, scale);
  art::glowing_capsule(bullet, {});
  composite(image, bullet, {72, 58});
  // The second bullet sits 52 units higher: at a height of 44, that leaves a gap of 8, the same as
  // between the lower bullet and the ship.
  composite(image, bullet, {72, 8 + 58 - 52});

  art::Image ship(118, 132, scale);
  art::ship(ship, {});
  composite(image, ship, {22, 110});
  return image;
}

bool write_png(const art::Image& image, const std::filesystem::path& path) {
  std::vector<std::uint32_t> pixels = image.to_argb8();
  // The surface borrows the vector's memory, so pixels must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width(), image.height(), 32,
                                                            image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  // Saving under a temporary name and renaming afterwards keeps a failed save from replacing an
  // existing icon.
  std::filesystem::path temp = path;
  temp += ".tmp";
  bool ok = IMG_SavePNG(surface, temp.c_str()) == 0;
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  return ok && !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path out(argv[1]);
  std::error_code ec;
  // The error code is not read here; an unusable directory shows up as a failed write below.
  std::filesystem::create_directories(out, ec);
  for (int size : {64, 128, 256}) {
    std::filesystem::path file = out / ("splitfire-" + std::to_string(size) + ".png");
    if (!write_png(icon(size), file)) {
      std::fprintf(stderr, "icongen: cannot write %s: %s\n", file.c_str(), SDL_GetError());
      return 1;
    }
  }
  return 0;
}
