// Colliders and rigid bodies join the physics world while they are active and enabled.
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace engine {

Collider::~Collider() {
  // Any derived part is already destroyed by now. This passes false, where on_disable and
  // on_destroy pass true; a null physics_ leaves nothing to detach from.
  if (physics_) physics_->detach(*this, false);
}

void Collider::set_offset(Vec2 offset) {
  offset_ = offset;
  shape_dirty_ = true;
}

const std::string& Collider::tag() const { return game_object().tag(); }
bool Collider::compare_tag(std::string_view tag) const { return game_object().compare_tag(tag); }
int Collider::layer() const { return game_object().layer(); }

Vec2 Collider::world_center() const {
  // With a zero offset the centre is the object's own position, so the transform_point call is
  // skipped. Any other offset is mapped as a local point, not simply added to the position.
  if (offset_ == Vec2{}) return transform().position().xy();
  return transform().transform_point(Vec3(offset_)).xy();
}

void Collider::on_enable() { context().physics().attach(*this); }
void Collider::on_disable() {
  if (physics_) physics_->detach(*this, true);
}
void Collider::on_destroy() {
  if (physics_) physics_->detach(*this, true);
}

RigidBody::~RigidBody() {
  if (physics_) physics_->detach(*this);
}

void RigidBody::on_enable() { context().physics().attach(*this); }
void RigidBody::on_disable() {
  if (physics_) physics_->detach(*this);
}

}  // namespace engine
