// Art kit primitives: distance functions and the painting loops over them.
#include "engine/art.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

// The small slack keeps rounding noise in the product from adding a pixel: 30.0005 still gives 30,
// while 10.2 gives 11. The result is at least 1, so an image has pixels even at a tiny scale.
int Image::pixels_for(float nominal, float scale) {
  return std::max(1, static_cast<int>(std::ceil(nominal * scale - 1e-3f)));
}

Image::Image(float nominal_w, float nominal_h, float scale)
    : width_(pixels_for(nominal_w, scale)),
      height_(pixels_for(nominal_h, scale)),
      scale_(scale),
      rgba_(static_cast<std::size_t>(width_) * height_ * 4, 0.0f) {}

Color Image::pixel(int x, int y) const {
  const float* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Source-over onto premultiplied storage: the colour channels are kept already multiplied by
// alpha, hence the c.r * a. Half-covered opaque white on an empty pixel leaves 0.5 in all four
// channels. There is no range check on x and y; for_pixels clips them first.
void Image::blend(int x, int y, Color c, float coverage) {
  float a = clamp01(c.a * coverage);
  if (a <= 0) return;
  float* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  float keep = 1 - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

std::vector<std::uint32_t> Image::to_argb8() const {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * height_);
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f)); };
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float* p = &rgba_[i * 4];
    float a = p[3];
    if (a <= 1e-5f) {
      out[i] = 0;
      continue;
    }
    out[i] = byte(a) << 24 | byte(p[0] / a) << 16 | byte(p[1] / a) << 8 | byte(p[2] / a);
  }
  return out;
}

Color Paint::at(Vec2 p) const {
  Color c = a;
  if (kind == Kind::Linear) {
    Vec2 d = to - from;
    float len2 = d.length_squared();
    // Projects p onto the line from `from` to `to`, so only the distance along it counts: from (0,
    // 0) to (0, 100), the point (30, 25) gives 0.25. Coinciding ends give plain `a` instead of a
    // division by zero.
    float t = len2 > 0 ? Vec2::dot(p - from, d) / len2 : 0;
    c = Color::lerp(a, b, clamp01(t));
  } else if (kind == Kind::Radial) {
    c = Color::lerp(a, b, clamp01(Vec2::distance(p, from) / std::max(radius, 1e-4f)));
  }
  c.a *= alpha;
  return c;
}

namespace {

Box bounds_of(const std::vector<Vec2>& pts) {
  Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (Vec2 p : pts) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  // h is the position of the nearest point along the segment, held to its ends. The lower bound on
  // the divisor turns a segment of no length into the distance to a.
  float h = clamp01(Vec2::dot(pa, ba) / std::max(ba.length_squared(), 1e-8f));
  return (pa - ba * h).length();
}

// Visits the pixels of the image that fall inside a nominal box, with their nominal centre.
template <class F>
void for_pixels(Image& image, Box box, F&& f) {
  // The box is in nominal units and the loop in pixels, so a box from 2 to 4 at scale 2 visits
  // columns 4 to 8: one extra for the edge. Clipping to the image here is what lets the painting
  // functions index pixels directly.
  float s = image.scale();
  int x0 = std::max(0, static_cast<int>(std::floor(box.min.x * s)));
  int y0 = std::max(0, static_cast<int>(std::floor(box.min.y * s)));
  int x1 = std::min(image.width(), static_cast<int>(std::ceil(box.max.x * s)) + 1);
  int y1 = std::min(image.height(), static_cast<int>(std::ceil(box.max.y * s)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) f(x, y, Vec2{(x + 0.5f) / s, (y + 0.5f) / s});
}

float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

}  // namespace

Shape circle(Vec2 c, float r) {
  return {[c, r](Vec2 p) { return Vec2::distance(p, c) - r; }, Box{c - Vec2{r, r}, c + Vec2{r, r}}};
}

Shape ellipse(Vec2 c, Vec2 radii) {
  // An approximate distance: the unit-circle distance times the shorter radius. It is exact along
  // the short axis and too small along the long one; with radii 10 and 5, a point 5 beyond the
  // long end reads 2.5.
  float k = std::min(radii.x, radii.y);
  return {[c, radii, k](Vec2 p) {
            Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
            return (q.length() - 1) * k;
          },
          Box{c - radii, c + radii}};
}

Shape ring(Vec2 c, float r, float w) {
  // r is the middle of the band, not its outer edge: r 10 and w 4 cover distances 8 to 12.
  float outer = r + w / 2;
  return {[c, r, w](Vec2 p) { return std::fabs(Vec2::distance(p, c) - r) - w / 2; },
          Box{c - Vec2{outer, outer}, c + Vec2{outer, outer}}};
}

Shape rounded_rect(Vec2 min, Vec2 max, float radius) {
  Vec2 centre = (min + max) * 0.5f;
  Vec2 half = (max - min) * 0.5f;
  // A radius larger than half a side would turn the corners inside out, so a 40 by 10 rectangle
  // asked for 8 gets 5.
  radius = std::min({radius, half.x, half.y});
  return {[centre, half, radius](Vec2 p) {
            // Measured from the core rectangle left after insetting by the radius. Past a corner
            // of the core both parts are positive and give a round corner; inside it the min term
            // supplies the negative depth.
            Vec2 q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          Box{min, max}};
}

Shape capsule(Vec2 a, Vec2 b, float r) {
  Box box{{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r}, {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
  return {[a, b, r](Vec2 p) { return segment_distance(p, a, b) - r; }, box};
}

Shape polygon(std::vector<Vec2> pts) {
  Box box = bounds_of(pts);
  return {[pts = std::move(pts)](Vec2 p) {
            float d = 1e9f;
            bool inside = false;
            // j trails i and starts at the last point, so the closing edge is included and callers
            // need not repeat the first point.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              Vec2 a = pts[j], b = pts[i];
              d = std::min(d, segment_distance(p, a, b));
              // Even-odd test with a ray towards larger x: each edge crossed flips `inside`. The
              // first condition also rules out horizontal edges, so the division by a.y - b.y
              // never meets zero.
              if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
            }
            return inside ? -d : d;
          },
          box};
}

Shape spiky(Vec2 c, float inner, float outer, int count, float sharpness, float rotation_deg) {
  float rot = rotation_deg * kDegToRad;
  auto radius_at = [=](float angle) {
    // The wave peaks at rot and then every 360 / count degrees. A higher sharpness thins the
    // spikes: where the wave is 0.5, a power of 1.2 leaves 0.44 of the height but a power of 5
    // only 0.03.
    float wave = 0.5f + 0.5f * std::cos(count * (angle - rot));
    return inner + (outer - inner) * std::pow(wave, sharpness);
  };
  return {[=](Vec2 p) {
            Vec2 d = p - c;
            float len = d.length();
            float angle = std::atan2(d.y, d.x);
            float r = radius_at(angle);
            // The radial gap overstates the distance where the edge is steep; correct by
            // the slope so that anti-aliasing stays one pixel wide along the spikes.
            float eps = 0.01f;
            float slope = (radius_at(angle + eps) - radius_at(angle - eps)) / (2 * eps);
            float g = slope / std::max(len, 1e-3f);
            return (len - r) / std::sqrt(1 + g * g);
          },
          Box{c - Vec2{outer, outer}, c + Vec2{outer, outer}}};
}

Shape united(const Shape& a, const Shape& b) {
  Box box{{std::min(a.bounds.min.x, b.bounds.min.x), std::min(a.bounds.min.y, b.bounds.min.y)},
          {std::max(a.bounds.max.x, b.bounds.max.x), std::max(a.bounds.max.y, b.bounds.max.y)}};
  // The nearer of two surfaces wins. The functions are copied, so the result does not depend on a
  // or b staying alive.
  return {[fa = a.sdf, fb = b.sdf](Vec2 p) { return std::min(fa(p), fb(p)); }, box};
}

Shape subtracted(const Shape& a, const Shape& b) {
  // Negating b turns its inside out, and max keeps points in a and outside b. Cutting cannot
  // enlarge a, so its bounds still hold.
  return {[fa = a.sdf, fb = b.sdf](Vec2 p) { return std::max(fa(p), -fb(p)); }, a.bounds};
}

void fill(Image& image, const Shape& shape, const Paint& paint, float feather) {
  float s = image.scale();
  // Coverage is one half on the outline and changes over `edge` pixels centred there. At scale 2 a
  // feather of 3 gives 7 pixels, from 3.5 inside to 3.5 outside, which the grown bounds contain.
  float edge = 1 + feather * s;  // width of the anti-aliased edge in pixels
  for_pixels(image, shape.bounds.grown(feather + 2 / s), [&](int x, int y, Vec2 p) {
    float d = shape.sdf(p) * s;
    float cov = clamp01(0.5f - d / edge);
    if (cov > 0) image.blend(x, y, paint.at(p), cov);
  });
}

void stroke(Image& image, const Shape& shape, float width, const Paint& paint) {
  // The absolute distance makes a band centred on the outline: width 4 covers 2 inside and 2
  // outside.
  Shape band{[f = shape.sdf, width](Vec2 p) { return std::fabs(f(p)) - width / 2; },
             shape.bounds.grown(width)};
  fill(image, band, paint);
}

void glow(Image& image, const Shape& shape, float radius, Color color) {
  for_pixels(image, shape.bounds.grown(radius), [&](int x, int y, Vec2 p) {
    float d = shape.sdf(p);
    // The inside gets full strength too, so paint a glow before the shape it surrounds. Outside,
    // squaring makes it fall quickly: halfway out, a quarter of the strength is left.
    float t = d <= 0 ? 1.0f : 1.0f - clamp01(d / radius);
    if (t > 0) image.blend(x, y, color, t * t);
  });
}

void shadow(Image& image, const Shape& shape, Vec2 offset, float softness, Color color) {
  for_pixels(image, Box{shape.bounds.min + offset, shape.bounds.max + offset}.grown(softness),
             [&](int x, int y, Vec2 p) {
               // Moving the sample point back by the offset moves the shape forward by it. The
               // shadow is at half strength on the moved outline and fades over `softness` to each
               // side.
               float d = shape.sdf(p - offset);
               float cov = 1.0f - smoothstep(-softness, softness, d);
               if (cov > 0) image.blend(x, y, color, cov);
             });
}

void fill_all(Image& image, const Paint& paint) {
  for_pixels(image, Box{{0, 0}, {image.nominal_width(), image.nominal_height()}},
             [&](int x, int y, Vec2 p) { image.blend(x, y, paint.at(p), 1); });
}

Color darker(Color c, float amount) {
  // Scales towards black and keeps alpha: amount 0.25 turns 0.8 into 0.6.
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

Color lighter(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace engine::art
