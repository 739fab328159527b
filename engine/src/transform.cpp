#include "engine/object.h"

namespace engine {
namespace {

// 2D affine part plus a separate z (scaled and offset), enough for a flat scene.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // columns: x axis (a, b), y axis (c, d)
  float tx = 0, ty = 0, sz = 1, tz = 0;

  Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
  Vec2 apply_direction(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Vec3 inverse_apply(Vec3 p) const {
    float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return {};
    float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, sz != 0 ? (p.z - tz) / sz : 0};
  }
  Affine operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
  }
};

Affine local_matrix(Vec3 pos, float degrees, Vec3 scale) {
  float r = degrees * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine m;
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = pos.x;
  m.ty = pos.y;
  m.sz = scale.z;
  m.tz = pos.z;
  return m;
}

Affine world_matrix(const Transform& t) {
  Affine local = local_matrix(t.local_position(), t.local_rotation(), t.local_scale());
  if (auto* p = t.parent()) return world_matrix(*p) * local;
  return local;
}

}  // namespace

Transform* Transform::parent() const {
  auto* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  if (auto* p = parent()) return p->transform_point(local_position_);
  return local_position_;
}

void Transform::set_position(Vec3 world) {
  local_position_ = parent() ? parent()->inverse_transform_point(world) : world;
}

float Transform::rotation() const {
  float r = local_rotation_;
  for (auto* p = parent(); p; p = p->parent()) r += p->local_rotation_;
  return r;
}

void Transform::set_rotation(float world_degrees) {
  local_rotation_ = parent() ? world_degrees - parent()->rotation() : world_degrees;
}

Vec3 Transform::lossy_scale() const {
  Vec3 s = local_scale_;
  for (auto* p = parent(); p; p = p->parent()) s = Vec3::scale(s, p->local_scale_);
  return s;
}

Vec2 Transform::up() const {
  float r = rotation() * kDegToRad;
  return {-std::sin(r), std::cos(r)};
}

Vec2 Transform::right() const {
  float r = rotation() * kDegToRad;
  return {std::cos(r), std::sin(r)};
}

Vec3 Transform::transform_point(Vec3 local) const { return world_matrix(*this).apply(local); }
Vec3 Transform::inverse_transform_point(Vec3 world) const { return world_matrix(*this).inverse_apply(world); }
Vec2 Transform::transform_direction(Vec2 local) const {
  float r = rotation() * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

}  // namespace engine
