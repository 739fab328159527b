// Scene objects: a name, tag, layer, activation, parent and ordered children, a transform
// and components. Objects live in a Scene, which owns them; pointers stay valid until the
// deferred destruction at the end of the frame in which destroy() was asked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/kind_cast.h"
#include "engine/math.h"

namespace engine {

class Scene;
class GameObject;

using ObjectId = std::uint64_t;

// Local position, rotation (degrees about the screen normal) and scale, and the world
// values through the parents. The world placement is kept once computed and dropped, for
// this object and everything below it, when a local value or the parent changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& game_object() const { return *owner_; }
  Transform* parent() const;

  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) {
    local_position_ = p;
    changed();
  }
  float local_rotation() const { return local_rotation_; }
  void set_local_rotation(float degrees) {
    local_rotation_ = degrees;
    changed();
  }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) {
    local_scale_ = s;
    changed();
  }

  Vec3 position() const {
    const Placement& w = world();
    return {w.tx, w.ty, w.tz};
  }
  void set_position(Vec3 world);
  float rotation() const;
  void set_rotation(float world_degrees);
  Vec3 lossy_scale() const;

  Vec2 up() const;     // world direction of local +y
  Vec2 right() const;  // world direction of local +x

  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;
  Vec2 transform_direction(Vec2 local) const;

  void translate(Vec3 world_delta) { set_position(position() + world_delta); }

  // Grows whenever the world placement may have changed since it was last read: a reader that
  // kept the count of its last read and finds it again knows the placement is the same.
  std::uint32_t changes() const { return changes_; }
  // Starts fetching what a reader of changes() reads, ahead of its turn in a long walk.
  void prefetch() const { __builtin_prefetch(&changes_); }

  // 2D affine part plus a separate z (scaled and offset), enough for a flat scene.
  struct Placement {
    float a = 1, b = 0, c = 0, d = 1;  // columns: x axis (a, b), y axis (c, d)
    float tx = 0, ty = 0, sz = 1, tz = 0;
  };

 private:
  friend class GameObject;

  const Placement& world() const {
    if (!world_known_) compute_world();
    return world_;
  }
  void compute_world() const;
  // A kept placement below an unknown one is never left: so the drop stops where it finds one
  // already dropped.
  void changed() {
    if (world_known_) forget_world();
  }
  void forget_world();

  GameObject* owner_;
  std::uint32_t changes_ = 0;
  mutable bool world_known_ = false;
  Vec3 local_position_{};
  float local_rotation_ = 0;
  Vec3 local_scale_{1, 1, 1};
  mutable Placement world_;
};

class GameObject {
 public:
  GameObject(Scene& scene, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  ObjectId id() const { return id_; }
  Scene& scene() const { return *scene_; }
  Context& context() const;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  // Destruction was asked; the object is gone at the end of the frame and receives no call.
  bool is_destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  // keep_world: keep the world placement (adjusting the local one), as when re-parenting.
  void set_parent(GameObject* parent, bool keep_world = true);
  const std::vector<GameObject*>& children() const { return children_; }
  // Whether each child, in order, is active in the hierarchy: a walk after the awake passes
  // over the sleeping without reading them (pools keep hundreds asleep).
  const std::vector<std::uint8_t>& children_awake() const { return children_awake_; }
  std::size_t child_count() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return children_[i]; }
  GameObject* find_child(std::string_view name) const;  // direct child by name
  int sibling_index() const;
  void set_sibling_index(int index);
  void set_as_last_sibling();

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = kind_cast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void get_components(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = kind_cast<T>(c.get())) out.push_back(t);
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (include_inactive || children_awake_[i])
        if (auto* t = children_[i]->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    get_components<T>(out);
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (include_inactive || children_awake_[i])
        children_[i]->get_components_in_children<T>(out, include_inactive);
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Starts fetching the object's state ahead of its turn in a walk over many siblings (the
  // pools keep hundreds asleep, each a miss in memory when read one after the other).
  void prefetch() const { __builtin_prefetch(&active_in_hierarchy_); }

 private:
  friend class Scene;
  friend class Component;

  void attach(std::unique_ptr<Component> component);
  void refresh_activation(bool parent_active);
  void link_child(GameObject& child);
  std::size_t place_among_siblings();  // this object's index in its parent's children
  void unlink_child(GameObject& child);
  void add_drawn_below(std::int64_t delta);

  Scene* scene_;
  ObjectId id_;
  // What a walk reads of every object first, near its start.
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroyed_ = false;
  int layer_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  // Live components drawn in the scene, on this object and every object below it.
  std::uint32_t drawn_below_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::uint8_t> children_awake_;  // beside children_, each child's active_in_hierarchy_
  std::uint32_t sibling_hint_ = 0;            // where this object last stood among its siblings
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

}  // namespace engine
