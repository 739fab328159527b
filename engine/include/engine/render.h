// Drawing: the camera over the playfield, the painter that scene and interface components
// draw through, and the Renderer service that owns the SDL renderer (software into a
// surface when headless, the window's renderer otherwise).
//
// Three spaces: world units (y up, the playfield), the reference frame (1080 x 1920 pixels,
// y down, where pointer events travel) and output pixels (the surface or window, with the
// reference frame letterboxed into it).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/context.h"
#include "engine/geometry.h"
#include "engine/picture.h"
#include "engine/text.h"

namespace engine {

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;
inline constexpr float kPixelsPerUnit = 100;  // reference pixels per world unit

// The orthographic view: a centre in world units and half the visible height. The default
// shows x -5.4 .. 5.4 and y -8.6 .. 10.6 over the reference frame.
struct CameraView {
  Vec2 center{0, 1};
  float half_height = 9.6f;

  // The first active Camera component of the scene, or the default view.
  static CameraView current(Context& context);

  float pixels_per_unit() const { return kReferenceHeight / (2 * half_height); }
  Vec2 world_to_screen(Vec2 world) const;  // reference frame, y down
  Vec2 screen_to_world(Vec2 screen) const;
  Affine2 world_to_screen_map() const;
};

// Placing a Camera on an object makes that object's position the view centre (shaking the
// object shakes the view).
class Camera : public Component {
 public:
  float half_height = 9.6f;

 protected:
  // Live cameras are listed, so that finding the view (every frame, and for every
  // conversion) does not walk the scene's components.
  void on_enable() override;
  void on_disable() override;
};

// Screen <-> world through the scene's current camera.
Vec2 screen_to_world(Context& context, Vec2 screen);
Vec2 world_to_screen(Context& context, Vec2 world);

// How the reference frame sits in an output of a given size: uniform scale, centred.
struct Letterbox {
  float scale = 1;
  Vec2 offset{};

  static Letterbox fit(int output_w, int output_h);
  Vec2 reference_to_output(Vec2 p) const { return offset + p * scale; }
  Vec2 output_to_reference(Vec2 p) const { return (p - offset) / scale; }
  Affine2 map() const { return {scale, 0, 0, scale, offset.x, offset.y}; }
  // The interface's part of the output in its own units (y up from the frame's bottom): the
  // frame's width and the whole height, so that on a taller screen full-screen pieces (the
  // dims behind dialogs) cover the bars above and below. Beside the frame (a wider screen)
  // the interface stays out: panels wait there, out of sight, to slide in.
  Rect canvas_area() const {
    return {0, -offset.y / scale, kReferenceWidth, kReferenceHeight + 2 * offset.y / scale};
  }
  Rect interface_clip(int output_h) const {
    return {offset.x, 0, kReferenceWidth * scale, static_cast<float>(output_h)};
  }
};

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, 1 right, 2 bottom, 3 left.
using FillOrigin = int;

class Renderer;

// What components draw through. Every call takes a map from the caller's local space to
// output pixels and a rectangle in that space; the picture's top-left texel goes to the
// rectangle's (x, y) corner and its bottom-right to (x + w, y + h), so a y-up space passes
// a negative height.
class Painter {
 public:
  explicit Painter(Renderer& renderer) : renderer_(&renderer) {}

  const Letterbox& letterbox() const;
  const CameraView& camera() const;
  // World units -> output pixels.
  Affine2 world_map() const;

  // `uv` is a window in the picture (0..1 over its region); windows past 0..1 repeat the
  // picture (tiling, scrolling lines).
  void image(const Picture& picture, const Affine2& map, Rect rect, Color tint, Rect uv = {0, 0, 1, 1});
  // Nine-slice: the picture's borders (times border_scale local units per nominal pixel)
  // keep their size, the middle stretches.
  void sliced(const Picture& picture, const Affine2& map, Rect rect, Color tint, float border_scale);
  void filled(const Picture& picture, const Affine2& map, Rect rect, Color tint, FillMethod method,
              float amount, FillOrigin origin, bool clockwise);
  // Text laid out in the rectangle; sizes in local units (wrap width = the rectangle's).
  void text(std::string_view utf8, const TextStyle& style, const Affine2& map, Rect rect, Color color,
            TextAlign align, TextVAlign valign, bool wrap);

  // Clipping to an output-pixel rectangle, nested clips intersect.
  void push_clip(Rect output_rect);
  void pop_clip();

 private:
  Renderer* renderer_;
};

// Base of everything drawn in the scene; drawn in sorting order, then hierarchy order.
class SceneDrawable : public Component {
 public:
  SceneDrawable() { mark_kind(kDrawnInScene); }
  int sorting_order = 0;
  virtual void draw(Painter& painter) = 0;
};

struct RendererOptions {
  int width = 1080, height = 1920;  // output size when headless
  std::filesystem::path font;       // empty: the default font
  Color clear = {0, 0, 0, 1};       // the letterbox bars
  int threads = 0;                  // headless drawing threads; 0: up to 4 from the machine
};

class Renderer : public Context::Service {
 public:
  // A software renderer drawing into a surface of the given size.
  static Renderer& install_headless(Context& context, int width = 1080, int height = 1920, int threads = 0);
  static Renderer& install(Context& context, const RendererOptions& options);
  // Over a window's renderer (the windowed back end; the pointers are SDL_Window* and
  // SDL_Renderer*, kept opaque here).
  static Renderer& install_windowed(Context& context, void* sdl_window, void* sdl_renderer,
                                    const RendererOptions& options);
  // Our own rasteriser straight into the window's surface (no GPU: presenting through a
  // software OpenGL costs several times more). The pointer is an SDL_Window*.
  static Renderer& install_window_surface(Context& context, void* sdl_window, const RendererOptions& options);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The scene (every active SceneDrawable), then every interface canvas.
  void draw_frame();
  // The last drawn frame as PNG; the write goes through a temporary file and a rename.
  bool save_png(const std::filesystem::path& path, std::string* error = nullptr);

  // A pixel of the last headless frame (tests); transparent black when out of range.
  Color pixel(int x, int y) const;
  int output_width() const;
  int output_height() const;
  // The windowed back end calls this when the window changes size; pictures re-bake.
  void resize(int width, int height);
  // Whether the last draw_frame changed any pixel: a frame that repeats the one before draws
  // nothing and need not be presented.
  bool last_frame_changed() const;
  // Puts a frame drawn into the window surface on the screen (no-op for the other outputs).
  void present();
  // Forgets the window's renderer before the window goes (later draws do nothing).
  void release_output();
  const Letterbox& letterbox() const;
  Context& context() const { return *context_; }
  std::uint64_t frames_drawn() const;
  // Software drawing: the bytes of repeated draws kept for the next frame, and the share of
  // the output the last changed frame drew again (1 for a whole frame).
  std::size_t stored_draw_bytes() const;
  // Pictures baked and kept; one not drawn for kKeepPictureFrames is dropped.
  std::size_t baked_pictures() const;
  static constexpr std::uint64_t kKeepPictureFrames = 3600;
  double last_redrawn_share() const;
  // Texts laid out (rasterised) since the start: a text changing size is laid out at a few.
  std::uint64_t texts_laid_out() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Renderer(Context& context, std::unique_ptr<Impl> impl);
  Context* context_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
