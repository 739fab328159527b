// Trigger physics: colliders on scene objects, rigid-body velocity, trigger enter/stay/exit
// delivered after each step, overlap queries and ray casts by layer mask.
//
// Every shape is a trigger; nothing is pushed apart. The transform is the source of truth:
// a step first moves rigid bodies by velocity × dt, then places every collider where its
// object is (a move made in code therefore moves the collider), then finds the touching
// pairs. Box2D only finds contacts and answers queries; it is kept behind this header.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Context;
class GameObject;
class Physics;
struct TouchingPair;
struct TriggerEvent;

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Layers are 0..31; any other layer is in no mask.
constexpr std::uint32_t layer_mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// A trigger shape. Its centre is the object's world point at `offset` (local units, so the
// offset scales and turns with the object); its size scales with the object's lossy scale.
// Colliders of one object never touch each other.
class Collider : public Component {
 public:
  enum class Shape { Circle, Box };

  ~Collider() override;

  Shape shape() const { return shape_; }
  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 offset);

  const std::string& tag() const;
  bool compare_tag(std::string_view tag) const;
  int layer() const;

  // Where the shape's centre is now.
  Vec2 world_center() const;

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void mark_shape_dirty() { shape_dirty_ = true; }

 private:
  friend class Physics;

  Shape shape_;
  Vec2 offset_{};
  bool shape_dirty_ = true;
  std::uint64_t serial_ = 0;      // component creation order: the order of "first" and "all"
  std::uint64_t attachment_ = 0;  // non-zero while it has a body; new on every attach
  std::int32_t slot_ = -1;        // index of its body in the physics world
  Physics* physics_ = nullptr;
};

class CircleCollider final : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : Collider(Shape::Circle), radius_(radius) {}
  float radius() const { return radius_; }
  void set_radius(float radius) {
    radius_ = radius;
    mark_shape_dirty();
  }

 private:
  float radius_;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}) : Collider(Shape::Box), size_(size) {}
  Vec2 size() const { return size_; }  // full width and height
  void set_size(Vec2 size) {
    size_ = size;
    mark_shape_dirty();
  }

 private:
  Vec2 size_;
};

// Moves its object by velocity (world units per second) on every physics step, while it is
// active and enabled. Nothing else acts on it: no gravity, no collision response.
class RigidBody final : public Component {
 public:
  RigidBody() = default;
  explicit RigidBody(Vec2 velocity) : velocity_(velocity) {}
  ~RigidBody() override;

  Vec2 velocity() const { return velocity_; }
  void set_velocity(Vec2 velocity) { velocity_ = velocity; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend class Physics;

  Vec2 velocity_{};
  std::int32_t slot_ = -1;
  Physics* physics_ = nullptr;
};

struct RayHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;  // points out of the shape; -direction when the ray starts inside it
  float distance = 0;
  float fraction = 0;  // distance / the distance asked
};

class Physics {
 public:
  explicit Physics(Context& context);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step: move rigid bodies, place colliders, find touching pairs, then call
  // on_trigger_enter / stay / exit on the components of both objects of each pair.
  void step(float dt);

  // Queries see the objects where they are now, and only active colliders whose layer is in
  // the mask. "First" is the earliest created collider among the hits.
  Collider* overlap_point(Vec2 point, std::uint32_t mask = kAllLayers);
  Collider* overlap_circle(Vec2 center, float radius, std::uint32_t mask = kAllLayers);
  // Replaces the content of `out` with every hit, in creation order; returns their number.
  std::size_t overlap_circle_all(Vec2 center, float radius, std::uint32_t mask, std::vector<Collider*>& out);
  // The nearest hit along the ray. A ray that starts inside a shape hits it at distance 0.
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask = kAllLayers);
  // Replaces the content of `out` with every collider the ray meets, nearest first (ties in
  // creation order); shapes the ray starts in come first, at distance 0. Returns their number.
  std::size_t raycast_all(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                          std::vector<RayHit>& out);

  // Whether colliders on two layers meet at all (all layers meet by default). Set it while
  // building the scene: pairs already touching are not re-checked.
  void set_layers_touch(int a, int b, bool touch);
  bool layers_touch(int a, int b) const;

  std::size_t collider_count() const;
  std::size_t touching_count() const;  // pairs touching as of the last step

  // Engine-private: the Box2D side, and the kinds of trigger call.
  struct World;
  enum class Trigger { Enter, Stay, Exit };

 private:
  friend class Collider;
  friend class RigidBody;

  void attach(Collider& collider);
  // Removes its body; with `notify`, every pair it touched gets its exit call.
  void detach(Collider& collider, bool notify);
  void attach(RigidBody& body);
  void detach(RigidBody& body);
  void sync_colliders();
  void end_pairs(Collider& leaving, std::uint64_t attachment, bool notify);
  TouchingPair* find_touching(const TouchingPair& pair);
  void deliver(TriggerEvent& event, bool to_a);
  void deliver_exit(Collider& receiver, Collider& other, bool heard);
  template <class StillValid>
  void notify_object(GameObject& receiver, Collider& other, Trigger kind, const StillValid& still_valid);
  static bool still_attached(const Collider& collider, std::uint64_t attachment);
  static bool present(const GameObject& object);

  Context* context_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
