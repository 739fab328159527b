// Named pictures: the art kit's looks (baked by the renderer at the output scale) or fixed
// images, each with a nominal size in reference-frame pixels and optional slice borders.
// The book is a context service, so game code registers pictures with or without a renderer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/geometry.h"

namespace engine {

// Slice borders in nominal pixels (a panel's corners stay crisp while its middle stretches).
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

// What a sprite or interface image shows: a named picture or a region of it (nominal pixels,
// y down from its top-left). An empty name is plain white.
struct Picture {
  std::string name;
  Rect region{};  // w or h <= 0: the whole picture

  Picture() = default;
  Picture(std::string n) : name(std::move(n)) {}  // NOLINT: a name reads as a picture
  Picture(const char* n) : name(n) {}             // NOLINT
  Picture(std::string n, Rect r) : name(std::move(n)), region(r) {}
  bool whole() const { return region.w <= 0 || region.h <= 0; }
  bool operator==(const Picture&) const = default;
};

class PictureBook : public Context::Service {
 public:
  using Recipe = std::function<void(art::Image&)>;
  struct Entry {
    Vec2 size;  // nominal
    Insets border;
    Recipe recipe;
    std::uint64_t version = 0;          // bumps on re-registration so bakes refresh
    std::optional<art::RaysLook> rays;  // the recipe bakes these (see add_rays)
  };

  // The context's book, installed on first use, with the built-in "white" and "spot".
  static PictureBook& of(Context& context);
  PictureBook();

  // Re-registering a name replaces the picture.
  void add(std::string name, Vec2 nominal_size, Recipe recipe, Insets border = {});
  // Rays (art::rays): baked like any picture for a GPU, worked out from their geometry where
  // the software renderer draws them.
  void add_rays(std::string name, Vec2 nominal_size, const art::RaysLook& look);
  // A picture authored as a PNG file (in the repository's assets), its nominal size the
  // file's pixels times `nominal_scale`; resampled to the output scale when baked. False,
  // with the reason in the log, when the file cannot be read.
  bool add_file(std::string name, const std::filesystem::path& png, float nominal_scale = 1,
                Insets border = {});
  bool has(std::string_view name) const;
  const Entry* find(std::string_view name) const;
  // Nominal size of what a Picture shows; zero for an unknown name.
  Vec2 size_of(const Picture& picture) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
  std::uint64_t next_version_ = 1;
};

}  // namespace engine
