// The renderer's private state, shared by render.cpp (frame walk, caches) and painter.cpp
// (the drawing primitives).
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render.h"
#include "soft_cache.h"
#include "soft_raster.h"
#include "text_raster.h"

namespace engine {

// A picture or text ready to draw: an SDL texture in a window, our own pixels headless.
struct BakedTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;  // pixels
  Vec2 nominal;      // nominal size
  Insets border;
  std::uint64_t version = 0;
  const PictureBook::Entry* entry = nullptr;  // what it was baked from (the book keeps entries)
  std::shared_ptr<const detail::SoftImage> soft;
  std::uint64_t last_used = 0;  // frame
  bool ready() const { return texture || (soft && (!soft->px.empty() || soft->rays)); }
};

struct CachedText {
  SDL_Texture* texture = nullptr;
  BakedTexture baked;
  std::uint64_t last_used = 0;
};

// The sizes one text (string and style) was last asked for at, to tell a text that changes
// size from frame to frame.
struct TextSizes {
  std::uint64_t last_miss = 0;
  int last_miss_px = 0;
  int held = 0;       // frames in a row missed at that size since the one before
  bool seen = false;  // missed before (the first miss of a text is laid out at its size)
};

// Picture names are short: compared in line, a name costs less than a call to the library's
// memcmp, and every picture drawn is looked up by name every frame.
struct ShortNameEqual {
  bool operator()(const std::string& a, const std::string& b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
};

struct Renderer::Impl {
  Context* context = nullptr;
  RendererOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* surface = nullptr;  // software target, drawn by soft_raster
  // The window's own surface when presenting in software: `surface` is that one when its
  // pixels are laid out as ours, else ours is copied into it.
  SDL_Surface* window_surface = nullptr;
  bool changed = true;  // the last frame differed from the one before
  bool software = false;
  bool owns_renderer = false;
  int w = 0, h = 0;
  Letterbox box;
  CameraView camera;
  Fonts* fonts = nullptr;
  std::uint64_t frame = 0;
  std::uint64_t texts_laid_out = 0;
  std::unordered_map<std::string, BakedTexture, std::hash<std::string>, ShortNameEqual> textures;
  std::unordered_map<std::string, CachedText> texts;
  std::unordered_map<std::string, TextSizes> text_sizes;  // by the text's key without its sizes
  std::set<std::string> missing_logged;
  PictureBook* book = nullptr;
  std::string key;  // reused for every lookup, so that finding a picture or a text allocates nothing
  std::vector<SDL_Rect> clips;
  struct DrawItem {
    int order;
    std::size_t index;
    SceneDrawable* drawable;
  };
  std::vector<DrawItem> draw_items;

  void create_surface(int width, int height);
  void attach_window_surface();
  void set_size(int width, int height);
  void drop_caches();
  BakedTexture* texture_for(std::string_view name);
  // `stand_in` gives the same text at a size no smaller than the one asked for, which may stand
  // in for a text changing size; `size_ratio` gets the requested size over the size the
  // returned texture was laid out at.
  using TextStandIn = std::function<detail::TextRasterRequest(int min_px)>;
  BakedTexture* text_texture(const detail::TextRasterRequest& request, const TextStandIn* stand_in,
                             float* size_ratio);
  // Texts unused for a moment and pictures unused for a minute.
  void evict_texts();
  std::vector<detail::SoftCommand> commands;       // software draws of this frame
  std::vector<detail::SoftCommand> last_commands;  // of the frame on the surface now
  std::vector<detail::PixelBox> opaque_boxes;      // of last_commands, where worked out (see soft_damage)
  bool whole_frame_drawn = false;                  // the surface holds last_commands everywhere
  std::vector<detail::PixelBox> damage;            // what the last drawn frame changed
  detail::SoftCache soft_cache;
  // Pictures that left the caches while a recorded command may still name them: those of a
  // frame are freed at the end of the next, when no list of commands can hold them.
  std::vector<std::shared_ptr<const detail::SoftImage>> retiring, retired;
  void retire(std::shared_ptr<const detail::SoftImage>& image);
  void record(const BakedTexture& t, const Rect& src, const Affine2& map, const Rect& rect, const Color& tint,
              const detail::RadialMask* mask = nullptr);
};

}  // namespace engine
