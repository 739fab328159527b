// The Box2D side of Physics, shared by its source files.
//
// One dynamic body per attached collider, one sensor fixture on it. Dynamic, because Box2D
// only makes contacts where one body of the pair is dynamic; never moved by Box2D, because
// the world is stepped with dt = 0: that finds new pairs and updates which of them touch,
// and integrates nothing.
#pragma once

#include <array>

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics.h"

namespace engine {

// Pose and extent last written to the body, to skip bodies that did not move.
struct ColliderSlot {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, which it keeps for life
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;
  Vec2 position;
  float angle = 0;  // radians
  Vec2 extent;      // circle: (radius, radius); box: half size
  // The object's transform count when the pose was read: the same count, the same pose.
  std::uint32_t changes = 0;
};

// A collider that leaves ends its pairs, so the stored pointers never outlive their colliders.
struct TouchingPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  std::uint64_t serial_a = 0;  // serial_a < serial_b: the delivery order
  std::uint64_t serial_b = 0;
  std::uint64_t attachment_a = 0;
  std::uint64_t attachment_b = 0;
  bool heard_a = false;  // a's object heard the enter
  bool heard_b = false;
};

// A change found by the step, waiting for its calls; each side is called at most once.
struct TriggerEvent {
  Physics::Trigger kind;
  TouchingPair pair;
  bool done_a = false;
  bool done_b = false;
};

// Two colliders touch unless they share an object or their layers are set not to touch.
class SameObjectFilter final : public b2ContactFilter {
 public:
  SameObjectFilter() { touches.fill(kAllLayers); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  std::array<std::uint32_t, 32> touches;  // per layer, the mask of layers it touches
};

struct Physics::World {
  World() : box2d(b2Vec2(0, 0)) {
    box2d.SetAllowSleeping(false);
    box2d.SetContactFilter(&filter);
  }

  b2World box2d;
  SameObjectFilter filter;
  std::vector<ColliderSlot> colliders;
  std::vector<RigidBody*> bodies;
  std::vector<TouchingPair> touching;  // sorted by (a->serial_, b->serial_)
  std::vector<TouchingPair> scratch;
  std::uint64_t next_attachment = 1;
  std::vector<TriggerEvent>* in_flight = nullptr;  // the step's calls, while they go out
};

inline Collider* collider_of(b2Fixture* fixture) {
  return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

inline b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 from_b2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine
