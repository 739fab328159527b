// Physics bodies: one per active collider, placed where its object is. Rigid bodies move
// their objects; the bodies then follow like any object moved in code.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "physics_world.h"

namespace engine {

namespace {

// Box2D dislikes degenerate shapes; a shape scaled to nothing is simply tiny.
constexpr float kMinExtent = 1e-4f;

}  // namespace

// Colliders of one object never meet. Otherwise the row of the first layer decides, and a layer
// outside the table touches everything. Looking at one row is enough because set_layers_touch
// writes both.
bool SameObjectFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const GameObject& oa = collider_of(a)->game_object();
  const GameObject& ob = collider_of(b)->game_object();
  if (&oa == &ob) return false;
  int la = oa.layer();
  return la < 0 || la >= 32 || (touches[static_cast<std::size_t>(la)] & layer_mask(ob.layer())) != 0 ||
         layer_mask(ob.layer()) == 0;
}

void Physics::set_layers_touch(int a, int b, bool touch) {
  // A mask of 0 marks a layer without a bit in the table; leaving early also keeps such a layer
  // from being used as an index.
  std::uint32_t ma = layer_mask(a), mb = layer_mask(b);
  if (!ma || !mb) return;
  auto& t = world_->filter.touches;
  auto set = [&](int layer, std::uint32_t bit) {
    auto& row = t[static_cast<std::size_t>(layer)];
    row = touch ? (row | bit) : (row & ~bit);
  };
  set(a, mb);
  set(b, ma);
}

bool Physics::layers_touch(int a, int b) const {
  std::uint32_t ma = layer_mask(a), mb = layer_mask(b);
  // Gives the same answer as the filter: layers outside the table touch everything.
  if (!ma || !mb) return true;
  return (world_->filter.touches[static_cast<std::size_t>(a)] & mb) != 0;
}

Physics::Physics(Context& context) : context_(&context), world_(std::make_unique<World>()) {}

Physics::~Physics() {
  // Components may outlive the world when a context is torn down out of order.
  for (ColliderSlot& slot : world_->colliders) {
    // Marks the component as unattached, so it holds no pointer to the world that is going away.
    slot.collider->physics_ = nullptr;
    slot.collider->attachment_ = 0;
    slot.collider->slot_ = -1;
  }
  for (RigidBody* body : world_->bodies) {
    body->physics_ = nullptr;
    body->slot_ = -1;
  }
}

std::size_t Physics::collider_count() const { return world_->colliders.size(); }
std::size_t Physics::touching_count() const { return world_->touching.size(); }

namespace {

// Half sizes in world units, with mirrored scales made positive. A circle stays round by taking
// the larger scale: radius 0.5 under 2 by 3 becomes 1.5. A box of 2 by 1 under -3 by 1 gives 3 by
// 0.5.
Vec2 collider_extent(const Collider& collider) {
  Vec3 scale = collider.transform().lossy_scale();
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  Vec2 extent;
  if (collider.shape() == Collider::Shape::Circle) {
    float r = static_cast<const CircleCollider&>(collider).radius() * std::max(sx, sy);
    extent = {r, r};
  } else {
    Vec2 size = static_cast<const BoxCollider&>(collider).size();
    extent = {std::fabs(size.x) * sx * 0.5f, std::fabs(size.y) * sy * 0.5f};
  }
  return {std::max(extent.x, kMinExtent), std::max(extent.y, kMinExtent)};
}

void set_shape_extent(b2Shape& shape, Vec2 extent) {
  if (shape.GetType() == b2Shape::e_circle)
    shape.m_radius = extent.x;
  else
    static_cast<b2PolygonShape&>(shape).SetAsBox(extent.x, extent.y);
}

// Writes the object's placement to the body when it differs from the last one written.
// Most objects stand still: theirs is known to be the same without being computed.
void place(ColliderSlot& slot, bool shape_dirty) {
  Collider& collider = *slot.collider;
  const std::uint32_t changes = slot.transform->changes();
  // `shape_dirty` has to come in separately, because the transform's counter alone does not tell
  // of a changed shape.
  if (!shape_dirty && changes == slot.changes) return;
  Vec2 position = collider.world_center();
  // Stored even if the placement turns out equal, so the next call can leave early.
  slot.changes = changes;
  float angle = collider.transform().rotation() * kDegToRad;
  bool moved = position != slot.position || angle != slot.angle;
  Vec2 extent = collider_extent(collider);
  if (shape_dirty || extent != slot.extent) {
    set_shape_extent(*slot.fixture->GetShape(), extent);
    slot.extent = extent;
    moved = true;  // SetTransform refreshes the broad-phase box of the new shape
  }
  if (!moved) return;
  slot.position = position;
  slot.angle = angle;
  slot.body->SetTransform(to_b2(position), angle);
}

}  // namespace

void Physics::attach(Collider& collider) {
  // A nonzero attachment number means attached, so a second call does nothing.
  if (collider.attachment_) return;
  World& w = *world_;
  collider.serial_ = collider.order_;

  // The slot remembers what was last written to the body, which is what place() compares against.
  ColliderSlot slot;
  slot.collider = &collider;
  slot.transform = &collider.transform();
  slot.position = collider.world_center();
  slot.angle = collider.transform().rotation() * kDegToRad;
  slot.extent = collider_extent(collider);
  slot.changes = collider.transform().changes();
  // The fixture is built below from the extent just read, so no rebuild is pending.
  collider.shape_dirty_ = false;

  b2BodyDef def;
  // Box2D makes contacts only for pairs with a dynamic body, so all are dynamic. Without gravity
  // or rotation they stay where they are put, and without sleep their contacts keep being updated.
  def.type = b2_dynamicBody;
  def.position = to_b2(slot.position);
  def.angle = slot.angle;
  def.fixedRotation = true;
  def.allowSleep = false;
  def.gravityScale = 0;
  // Box2D holds the collider's address, so the collider must not move or be destroyed while
  // attached.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  slot.body = w.box2d.CreateBody(&def);

  // Local shapes are enough, since CreateFixture makes its own copy.
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fixture;
  if (collider.shape() == Collider::Shape::Circle) {
    circle.m_radius = slot.extent.x;
    fixture.shape = &circle;
  } else {
    box.SetAsBox(slot.extent.x, slot.extent.y);
    fixture.shape = &box;
  }
  // Sensors report overlaps but do not push bodies apart.
  fixture.isSensor = true;
  fixture.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  slot.fixture = slot.body->CreateFixture(&fixture);

  collider.physics_ = this;
  collider.slot_ = static_cast<std::int32_t>(w.colliders.size());
  // Each attachment gets a new number, so pairs from an earlier one can be told from those of a
  // later one.
  collider.attachment_ = w.next_attachment++;
  w.colliders.push_back(slot);
}

void Physics::detach(Collider& collider, bool notify) {
  if (!collider.attachment_) return;
  World& w = *world_;
  // Cleared first, so a second detach during this one returns at once; the old number is still
  // needed to end its pairs.
  std::uint64_t attachment = std::exchange(collider.attachment_, 0);
  std::size_t index = static_cast<std::size_t>(collider.slot_);
  w.box2d.DestroyBody(w.colliders[index].body);
  // The last slot fills the gap: with five colliders, removing slot 1 moves slot 4 there, and that
  // collider must learn its new index. The order of slots is therefore not kept.
  if (index + 1 != w.colliders.size()) {
    w.colliders[index] = w.colliders.back();
    w.colliders[index].collider->slot_ = static_cast<std::int32_t>(index);
  }
  w.colliders.pop_back();
  collider.slot_ = -1;
  // Comes last, when the slot list and the collider's own fields are consistent again.
  end_pairs(collider, attachment, notify);
}

void Physics::attach(RigidBody& body) {
  // `slot_` is both the index in the list and the mark of being attached; -1 means not attached.
  if (body.slot_ >= 0) return;
  body.physics_ = this;
  body.slot_ = static_cast<std::int32_t>(world_->bodies.size());
  world_->bodies.push_back(&body);
}

void Physics::detach(RigidBody& body) {
  if (body.slot_ < 0) return;
  auto& bodies = world_->bodies;
  std::size_t index = static_cast<std::size_t>(body.slot_);
  // Filled from the end as for colliders, with the moved body's index corrected.
  if (index + 1 != bodies.size()) {
    bodies[index] = bodies.back();
    bodies[index]->slot_ = static_cast<std::int32_t>(index);
  }
  bodies.pop_back();
  body.slot_ = -1;
}

// Brings the Box2D bodies up to date with their objects; place() decides for each whether anything
// has to be written.
void Physics::sync_colliders() {
  auto& slots = world_->colliders;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Most colliders stand still and are passed on two numbers, each a miss in memory unless
    // asked for ahead.
    if (i + 8 < slots.size()) {
      __builtin_prefetch(slots[i + 8].collider);
      slots[i + 8].transform->prefetch();
    }
    // The flag is read and cleared in one step, so a changed shape is rebuilt once.
    place(slots[i], std::exchange(slots[i].collider->shape_dirty_, false));
  }
}

}  // namespace engine
