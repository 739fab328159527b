// The art kit: pictures drawn in code. Shapes are signed distance functions evaluated per
// pixel, so every edge is anti-aliased at whatever resolution the picture is baked at; the
// renderer bakes each picture once at the output scale and caches it by name.
//
// Coordinates are the picture's nominal units (reference-frame pixels), y down; an Image
// carries the scale from nominal units to its own pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"

namespace engine::art {

// Premultiplied RGBA floats while painting; converted to 8-bit once when baked.
class Image {
 public:
  Image() = default;
  // A transparent picture of nominal size w x h, with `scale` pixels per nominal unit.
  Image(float nominal_w, float nominal_h, float scale = 1);

  // Pixels an image of `nominal` units has at `scale` (at least one).
  static int pixels_for(float nominal, float scale);

  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }
  float nominal_width() const { return width_ / scale_; }
  float nominal_height() const { return height_ / scale_; }

  // Premultiplied colour of a pixel.
  Color pixel(int x, int y) const;
  // Composites a straight-alpha colour over the pixel with a coverage 0..1.
  void blend(int x, int y, Color straight, float coverage);
  // Straight-alpha 8-bit pixels, row-major, 0xAARRGGBB.
  std::vector<std::uint32_t> to_argb8() const;

 private:
  int width_ = 0, height_ = 0;
  float scale_ = 1;
  std::vector<float> rgba_;  // premultiplied
};

// A colour source: solid, or a linear or radial gradient through colour stops.
struct Paint {
  enum class Kind : std::uint8_t { Solid, Linear, Radial } kind = Kind::Solid;
  Color a{1, 1, 1, 1}, b{1, 1, 1, 1};
  Vec2 from{}, to{};  // linear: a at `from`, b at `to`
  float radius = 1;   // radial: a at `from`, b at `radius` from it
  float alpha = 1;    // multiplies the result

  static Paint solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1, 1}; }
  static Paint linear(Vec2 from, Color a, Vec2 to, Color b) { return {Kind::Linear, a, b, from, to, 1, 1}; }
  static Paint radial(Vec2 centre, float radius, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre, {}, radius, 1};
  }
  Color at(Vec2 p) const;
};

// Signed distance in nominal units: negative inside.
using Sdf = std::function<float(Vec2)>;

struct Box {
  Vec2 min{}, max{};
  Box grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
};

// Shapes with the box that holds them.
struct Shape {
  Sdf sdf;
  Box bounds;
};

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, Vec2 radii);
Shape ring(Vec2 centre, float radius, float width);
Shape rounded_rect(Vec2 min, Vec2 max, float radius);
Shape capsule(Vec2 a, Vec2 b, float radius);
Shape polygon(std::vector<Vec2> points);
// A round body whose edge rises into `count` spikes (sharpness > 1: pointed; ~1: lobes).
Shape spiky(Vec2 centre, float inner_radius, float outer_radius, int count, float sharpness,
            float rotation_deg = 0);
Shape united(const Shape& a, const Shape& b);
Shape subtracted(const Shape& a, const Shape& b);

// Painting. `feather` widens the anti-aliased edge (nominal units, 0 = one pixel).
void fill(Image& image, const Shape& shape, const Paint& paint, float feather = 0);
void stroke(Image& image, const Shape& shape, float width, const Paint& paint);
// A soft halo outside the shape, fading to nothing at `radius` from its edge.
void glow(Image& image, const Shape& shape, float radius, Color color);
// A shadow: the shape offset and blurred by `softness`.
void shadow(Image& image, const Shape& shape, Vec2 offset, float softness, Color color);
void fill_all(Image& image, const Paint& paint);

// Colour helpers of the art direction: rim 25 % darker, highlight 35 % lighter.
Color darker(Color c, float amount);
Color lighter(Color c, float amount);

// Ready-made looks of the house style, drawn into an image of any size (they fill it).

// Vertical gradient with a faint dot grid; the grid period divides the height so the
// pattern tiles when scrolled.
struct BackdropLook {
  Color top = Color::hex(0x0B1026), bottom = Color::hex(0x1B2A5A);
};
void backdrop(Image& image, const BackdropLook& look);
// Transparent tile of soft dots (the moving pattern drawn over the backdrop).
void dot_pattern(Image& image, float spacing, float dot_radius, Color color);

// Rays from the picture's centre: `count` wedges `width_deg` wide, the first from the +x axis
// turning towards +y, `color` at the centre fading to nothing at `radius` (nominal units).
// The software renderer works them out from this geometry where they are drawn, crisp at
// any size, rather than sampling the baked picture.
struct RaysLook {
  int count = 16;
  float width_deg = 9;
  float radius = 500;
  Color color = Color::hex(0x6FA8FF, 0.22f);
};
void rays(Image& image, const RaysLook& look);

// A round creature: glow, spikes (or lobes), shaded body, rim, highlight and eyes. The body
// radius is `kCreatureBody` of the picture's width; spikes and glow use the rest.
inline constexpr float kCreatureBody = 0.30f;
struct CreatureLook {
  enum class Spikes : std::uint8_t { Knobs, Thorns, Lobes, None } spikes = Spikes::Knobs;
  Color body = Color::hex(0xE53935);
  int spike_count = 9;
  float spike_length = 0.42f;  // of the body radius
  float rotation_deg = 0;
  bool eyes = true;
};
void creature(Image& image, const CreatureLook& look);

// The player's ship pointing up, with its engine glow at the bottom.
struct ShipLook {
  Color hull = Color::hex(0xE8F7FF), trim = Color::hex(0x7FDBFF), glow = Color::hex(0x35C8FF);
};
void ship(Image& image, const ShipLook& look);

// A glowing capsule pointing up (bullets): an edge colour, a white core and a soft halo.
struct CapsuleLook {
  Color edge = Color::hex(0x22D3FF), core = Color{1, 1, 1, 1}, halo = Color::hex(0x22D3FF, 0.45f);
};
void glowing_capsule(Image& image, const CapsuleLook& look);

// A button face: rounded pill with a vertical gradient and a gloss; and the darker base
// it sits on (the base peeks out below the face and is covered when pressed).
struct ButtonLook {
  Color top = Color::hex(0x43D17A), bottom = Color::hex(0x1FA45A);
  float radius = 48;
};
void button_face(Image& image, const ButtonLook& look);
void button_base(Image& image, const ButtonLook& look);

// A panel with rounded corners, outline and a drop shadow inside a `margin` around it.
struct PanelLook {
  Color fill = Color::hex(0x1E2A52, 0.92f), outline = Color::hex(0x6FA8FF);
  float radius = 32, outline_width = 4, margin = 20;
};
void panel(Image& image, const PanelLook& look);

// A soft round spot (particles, glints): white centre fading out.
void soft_spot(Image& image, Color color);

}  // namespace engine::art
