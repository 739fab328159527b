// Rectangles and 2D affine maps shared by drawing and the interface toolkit.
#pragma once

#include <cmath>

#include "engine/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotate(float degrees) {
    float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  Affine2 inverse() const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Length of a unit step after the map (uniform scale; the mean for a non-uniform one).
  float mean_scale() const { return std::sqrt(std::fabs(determinant())); }
  bool axis_aligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }
};

}  // namespace engine
