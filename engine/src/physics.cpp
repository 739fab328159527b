// Physics: bodies follow their objects, the world finds touching pairs, and the trigger
// calls go out after the step, when handlers may freely destroy, deactivate or spawn.
//
// Pairs are kept sorted by the creation order of their colliders, so enter/stay/exit come
// in the same order on every run. A collider that leaves (its object deactivated or
// destroyed, or itself disabled) ends its pairs at once, and the other side hears the exit.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "physics_world.h"

namespace engine {

namespace {

struct TriggerEvent {
  Physics::Trigger kind;
  TouchingPair pair;
};

bool pair_less(const TouchingPair& x, const TouchingPair& y) {
  return x.serial_a != y.serial_a ? x.serial_a < y.serial_a : x.serial_b < y.serial_b;
}

// Box2D dislikes degenerate shapes; a shape scaled to nothing is simply tiny.
constexpr float kMinExtent = 1e-4f;

}  // namespace

bool SameObjectFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return &collider_of(a)->game_object() != &collider_of(b)->game_object();
}

Physics::Physics(Context& context) : context_(&context), world_(std::make_unique<World>()) {}

Physics::~Physics() {
  // Components may outlive the world when a context is torn down out of order.
  for (ColliderSlot& slot : world_->colliders) {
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
void place(ColliderSlot& slot, bool shape_dirty) {
  Collider& collider = *slot.collider;
  Vec2 position = collider.world_center();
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
  if (collider.attachment_) return;
  World& w = *world_;
  if (!collider.serial_) collider.serial_ = w.next_serial++;

  ColliderSlot slot;
  slot.collider = &collider;
  slot.position = collider.world_center();
  slot.angle = collider.transform().rotation() * kDegToRad;
  slot.extent = collider_extent(collider);
  collider.shape_dirty_ = false;

  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = to_b2(slot.position);
  def.angle = slot.angle;
  def.fixedRotation = true;
  def.allowSleep = false;
  def.gravityScale = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  slot.body = w.box2d.CreateBody(&def);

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
  fixture.isSensor = true;
  fixture.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  slot.fixture = slot.body->CreateFixture(&fixture);

  collider.physics_ = this;
  collider.slot_ = static_cast<std::int32_t>(w.colliders.size());
  collider.attachment_ = w.next_attachment++;
  w.colliders.push_back(slot);
  w.live.insert(collider.attachment_);
}

void Physics::detach(Collider& collider, bool notify) {
  if (!collider.attachment_) return;
  World& w = *world_;
  std::uint64_t attachment = collider.attachment_;
  w.live.erase(attachment);
  collider.attachment_ = 0;

  std::size_t index = static_cast<std::size_t>(collider.slot_);
  w.box2d.DestroyBody(w.colliders[index].body);
  if (index + 1 != w.colliders.size()) {
    w.colliders[index] = w.colliders.back();
    w.colliders[index].collider->slot_ = static_cast<std::int32_t>(index);
  }
  w.colliders.pop_back();
  collider.slot_ = -1;

  std::vector<TouchingPair> ended;
  auto kept = std::stable_partition(w.touching.begin(), w.touching.end(), [&](const TouchingPair& p) {
    return p.attachment_a != attachment && p.attachment_b != attachment;
  });
  ended.assign(kept, w.touching.end());
  w.touching.erase(kept, w.touching.end());
  if (!notify) return;

  for (const TouchingPair& pair : ended) {
    bool leaving_is_a = pair.attachment_a == attachment;
    Collider& other = leaving_is_a ? *pair.b : *pair.a;
    std::uint64_t other_attachment = leaving_is_a ? pair.attachment_b : pair.attachment_a;
    if (!live(other_attachment)) continue;
    notify_object(other.game_object(), collider, Trigger::Exit, other_attachment, other_attachment);
    // Reaches anyone only when the collider alone was disabled: a deactivated or destroyed
    // object hears nothing.
    if (live(other_attachment))
      notify_object(collider.game_object(), other, Trigger::Exit, other_attachment, other_attachment);
  }
}

void Physics::attach(RigidBody& body) {
  if (body.slot_ >= 0) return;
  body.physics_ = this;
  body.slot_ = static_cast<std::int32_t>(world_->bodies.size());
  world_->bodies.push_back(&body);
}

void Physics::detach(RigidBody& body) {
  if (body.slot_ < 0) return;
  auto& bodies = world_->bodies;
  std::size_t index = static_cast<std::size_t>(body.slot_);
  if (index + 1 != bodies.size()) {
    bodies[index] = bodies.back();
    bodies[index]->slot_ = static_cast<std::int32_t>(index);
  }
  bodies.pop_back();
  body.slot_ = -1;
}

bool Physics::live(std::uint64_t attachment) const { return world_->live.count(attachment) != 0; }

// Every component of the receiver hears the call, checked one by one: an earlier handler may
// have deactivated or destroyed either object. Indexing (not iterators) survives components
// added meanwhile; those are left out of this call.
void Physics::notify_object(GameObject& receiver, Collider& other, Trigger kind, std::uint64_t need_a,
                            std::uint64_t need_b) {
  const auto& components = receiver.components();
  std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    if (receiver.is_destroyed() || !receiver.active_in_hierarchy()) return;
    if (!live(need_a) || !live(need_b)) return;
    Component& c = *components[i];
    if (c.destroyed_ || !c.is_active_and_enabled()) continue;
    switch (kind) {
      case Trigger::Enter: c.on_trigger_enter(other); break;
      case Trigger::Stay: c.on_trigger_stay(other); break;
      case Trigger::Exit: c.on_trigger_exit(other); break;
    }
  }
}

void Physics::sync_colliders() {
  for (ColliderSlot& slot : world_->colliders) place(slot, std::exchange(slot.collider->shape_dirty_, false));
}

void Physics::step(float dt) {
  World& w = *world_;
  if (w.delivering) {
    log_error("Physics::step called from a trigger handler; ignored");
    return;
  }
  for (RigidBody* body : w.bodies) {
    Vec2 v = body->velocity_;
    if (v.x == 0 && v.y == 0) continue;
    Transform& t = body->transform();
    t.set_position(t.position() + Vec3(v * dt));
  }
  sync_colliders();
  // dt = 0: find new pairs and update which touch, move nothing (positions are ours).
  w.box2d.Step(0.0f, 1, 1);

  std::vector<TouchingPair>& now = w.scratch;
  now.clear();
  for (b2Contact* c = w.box2d.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider* a = collider_of(c->GetFixtureA());
    Collider* b = collider_of(c->GetFixtureB());
    if (b->serial_ < a->serial_) std::swap(a, b);
    now.push_back({a, b, a->serial_, b->serial_, a->attachment_, b->attachment_});
  }
  std::sort(now.begin(), now.end(), pair_less);

  std::vector<TriggerEvent> events;
  events.reserve(now.size() + w.touching.size());
  auto before = w.touching.begin(), after = now.begin();
  while (before != w.touching.end() || after != now.end()) {
    if (after == now.end() || (before != w.touching.end() && pair_less(*before, *after))) {
      events.push_back({Trigger::Exit, *before++});
    } else if (before == w.touching.end() || pair_less(*after, *before)) {
      events.push_back({Trigger::Enter, *after++});
    } else {
      events.push_back({Trigger::Stay, *after++});
      ++before;
    }
  }
  std::swap(w.touching, w.scratch);

  w.delivering = true;
  for (const TriggerEvent& e : events) {
    const TouchingPair& p = e.pair;
    // A side that left during delivery has already had its exit.
    if (!live(p.attachment_a) || !live(p.attachment_b)) continue;
    notify_object(p.a->game_object(), *p.b, e.kind, p.attachment_a, p.attachment_b);
    if (live(p.attachment_a) && live(p.attachment_b))
      notify_object(p.b->game_object(), *p.a, e.kind, p.attachment_a, p.attachment_b);
  }
  w.delivering = false;
}

}  // namespace engine
