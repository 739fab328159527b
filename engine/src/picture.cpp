/*
 * Keeps a context's named pictures as recipes that paint into an image of whatever size is asked
 * for. Registering a name stores its nominal size, border, recipe and a fresh version; the
 * renderer finds the entry, runs the recipe and bakes again once the version differs. PNG files
 * take the same path, their pixels held in memory by the recipe.
 */
#include "engine/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/log.h"

namespace engine {

PictureBook& PictureBook::of(Context& context) {
  if (auto* book = context.service<PictureBook>()) return *book;
  return context.install(std::make_unique<PictureBook>());
}

PictureBook::PictureBook() {
  add("white", {8, 8}, [](art::Image& img) { art::fill_all(img, art::Paint::solid({1, 1, 1, 1})); });
  add("spot", {64, 64}, [](art::Image& img) { art::soft_spot(img, {1, 1, 1, 1}); });
}

void PictureBook::add(std::string name, Vec2 size, Recipe recipe, Insets border) {
  // Registering a name again overwrites its entry. The new version number is what tells a renderer
  // holding the old bake to replace it.
  entries_[std::move(name)] = Entry{size, border, std::move(recipe), next_version_++, {}};
}

void PictureBook::add_rays(std::string name, Vec2 size, const art::RaysLook& look) {
  // The look is kept twice: inside the recipe for renderers that bake texels, and in the entry for
  // the software renderer, which computes rays as it draws and never runs the recipe.
  entries_[std::move(name)] =
      Entry{size, {}, [look](art::Image& img) { art::rays(img, look); }, next_version_++, look};
}

bool PictureBook::add_file(std::string name, const std::filesystem::path& png, float nominal_scale,
                           Insets border) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!argb) {
    log_error("pictures: cannot read '" + png.string() + "' for '" + name + "': " + IMG_GetError());
    return false;
  }
  struct Pixels {
    int w, h;
    std::vector<Color> px;  // premultiplied
  };
  // The recipe runs long after this call returns, so it shares ownership of the pixels.
  auto pixels = std::make_shared<Pixels>(Pixels{argb->w, argb->h, {}});
  pixels->px.reserve(static_cast<std::size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      // The pitch is in bytes and may include row padding, hence the division by 4 instead of
      // using the width.
      Uint32 c = static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
      float a = (c >> 24) / 255.0f;
      pixels->px.push_back(
          {((c >> 16) & 0xFF) / 255.0f * a, ((c >> 8) & 0xFF) / 255.0f * a, (c & 0xFF) / 255.0f * a, a});
    }
  SDL_FreeSurface(argb);
  Vec2 size{pixels->w * nominal_scale, pixels->h * nominal_scale};
  add(
      std::move(name), size,
      [pixels](art::Image& img) {
        // Box-filtered resampling: each output pixel averages the source pixels it covers.
        float kx = static_cast<float>(pixels->w) / img.width(),
              ky = static_cast<float>(pixels->h) / img.height();
        for (int y = 0; y < img.height(); ++y)
          for (int x = 0; x < img.width(); ++x) {
            // Shrinking 100 source columns to 40 gives kx = 2.5, so output column 1 averages
            // source columns 2, 3 and 4.
            int x0 = static_cast<int>(x * kx),
                x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1) * kx)));
            int y0 = static_cast<int>(y * ky),
                y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1) * ky)));
            Color sum{0, 0, 0, 0};
            int n = 0;
            for (int sy = y0; sy < std::min(y1, pixels->h); ++sy)
              for (int sx = x0; sx < std::min(x1, pixels->w); ++sx, ++n) {
                const Color& c = pixels->px[static_cast<std::size_t>(sy) * pixels->w + sx];
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
              }
            // Dividing by summed alpha undoes the premultiplication, so transparent pixels do not
            // darken edges: one opaque red and one clear pixel give full red at alpha 0.5. The
            // test also prevents division by zero.
            if (n == 0 || sum.a <= 0) continue;
            img.blend(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n}, 1);
          }
      },
      border);
  return true;
}

// Unlike find, this does not turn an empty name into "white".
bool PictureBook::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

const PictureBook::Entry* PictureBook::find(std::string_view name) const {
  auto it = entries_.find(name.empty() ? std::string_view("white") : name);
  return it == entries_.end() ? nullptr : &it->second;
}

Vec2 PictureBook::size_of(const Picture& picture) const {
  // A partial picture reports its region's size without looking the name up; an unknown whole
  // picture has size zero.
  if (!picture.whole()) return picture.region.size();
  const Entry* e = find(picture.name);
  return e ? e->size : Vec2{};
}

}  // namespace engine
