/*
 * Turns each object's position, rotation and scale into a flat affine placement, with z scaled and
 * offset on its own, and converts points between local and world space. compute_world multiplies
 * the parent's world placement by the local one, so a chain resolves from its root down, and the
 * result is kept until forget_world drops it here and notifies the children. World rotation and
 * scale are not read back from the placement but gathered by walking up the parents.
 */
#include <cmath>

#include "engine/object.h"

namespace engine {
namespace {

using Placement = Transform::Placement;

Vec3 apply(const Placement& m, Vec3 p) {
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, m.sz * p.z + m.tz};
}

// A flattened placement cannot be undone, so a determinant under 1e-12 (both scales below 1e-6,
// say) yields a default point instead of a division by almost zero.
Vec3 inverse_apply(const Placement& m, Vec3 p) {
  float det = m.a * m.d - m.b * m.c;
  if (std::abs(det) < 1e-12f) return {};
  float x = p.x - m.tx, y = p.y - m.ty;
  return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, m.sz != 0 ? (p.z - m.tz) / m.sz : 0};
}

// The product applies o first and m second, which is why o's offset also goes through m.
Placement operator*(const Placement& m, const Placement& o) {
  Placement r;
  r.a = m.a * o.a + m.c * o.b;
  r.b = m.b * o.a + m.d * o.b;
  r.c = m.a * o.c + m.c * o.d;
  r.d = m.b * o.c + m.d * o.d;
  r.tx = m.a * o.tx + m.c * o.ty + m.tx;
  r.ty = m.b * o.tx + m.d * o.ty + m.ty;
  r.sz = m.sz * o.sz;
  r.tz = m.sz * o.tz + m.tz;
  return r;
}

// Scales, then turns, then moves: 90 degrees with scale (2, 1) takes (1, 0) to (0, 2) before the
// offset.
Placement local_matrix(Vec3 pos, float degrees, Vec3 scale) {
  float r = degrees * kDegToRad;
  // Most objects are never turned: the sine and cosine of a zero (of either sign) are known.
  float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
  Placement m;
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

}  // namespace

Transform* Transform::parent() const {
  auto* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::compute_world() const {
  Placement local = local_matrix(local_position_, local_rotation_, local_scale_);
  auto* p = parent();
  world_ = p ? p->world() * local : local;
  world_known_ = true;
}

void Transform::forget_world() {
  world_known_ = false;
  ++changes_;
  for (GameObject* child : owner_->children()) child->transform().changed();
}

void Transform::set_position(Vec3 world) {
  set_local_position(parent() ? parent()->inverse_transform_point(world) : world);
}

float Transform::rotation() const {
  float r = local_rotation_;
  for (auto* p = parent(); p; p = p->parent()) r += p->local_rotation_;
  return r;
}

void Transform::set_rotation(float world_degrees) {
  set_local_rotation(parent() ? world_degrees - parent()->rotation() : world_degrees);
}

// Multiplies scales axis by axis and ignores turns in between: a child turned 90 degrees under a
// parent scaled (2, 1) still reports (2, 1).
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

Vec3 Transform::transform_point(Vec3 local) const { return apply(world(), local); }
Vec3 Transform::inverse_transform_point(Vec3 world_point) const {
  return inverse_apply(world(), world_point);
}
// Only turns the vector, so its length survives any scale.
Vec2 Transform::transform_direction(Vec2 local) const {
  float r = rotation() * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

}  // namespace engine
