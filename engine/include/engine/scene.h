// The scene: owns every object, runs the per-frame walks in creation order, builds objects
// from named templates and applies deferred destruction at the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object.h"

namespace engine {

class Context;

// A named recipe that fills a fresh root object (already named after the template).
using TemplateBuilder = std::function<void(GameObject& root)>;

class Scene {
 public:
  explicit Scene(Context& context);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Context& context() const { return *context_; }

  GameObject& create(std::string name, GameObject* parent = nullptr);
  void destroy(GameObject& object);  // deferred; children go with it
  // Looks an object up by id; null once it is destroyed (even before the end of the frame).
  GameObject* find(ObjectId id) const;
  GameObject* find(std::string_view name) const;  // first active object of that name

  void register_template(std::string name, TemplateBuilder builder);
  bool has_template(std::string_view name) const;
  // Null (and an error in the log) for an unknown name.
  GameObject* instantiate(std::string_view name, GameObject* parent = nullptr);

  // The first of a kind in creation order. The managers the game looks up this way are asked
  // for many times a frame, so the last answer is kept (per kind and thread) for as long as no
  // object made or woken since carries an earlier one and its own object is still there.
  template <class T>
  T* find_object_of_type(bool include_inactive = false) const {
    struct Memo {
      std::uint64_t scene = 0, mark = 0;
      ObjectId id = 0;  // of the answer's object; 0: none
      std::uint32_t order = 0;
      T* found = nullptr;
    };
    thread_local Memo memos[2];
    Memo& memo = memos[include_inactive ? 1 : 0];
    if (memo.scene == uid_ && memo.mark >= wake_base_) {
      const std::uint32_t before = memo.id ? memo.order : UINT32_MAX;
      bool holds = true;
      for (std::size_t i = static_cast<std::size_t>(memo.mark - wake_base_); holds && i < wakes_.size(); ++i)
        holds = wakes_[i].order >= before || !carries_before<T>(wakes_[i].object, before, include_inactive);
      if (holds && memo.id) {
        const GameObject* o = find(memo.id);
        holds = o && (include_inactive || o->active_in_hierarchy());
      }
      if (holds) {
        memo.mark = wake_mark();
        return memo.found;
      }
    }
    memo = {uid_, wake_mark(), 0, 0, nullptr};
    for (auto* c : components_)
      if (!c->destroyed_ && (include_inactive || c->object_->active_in_hierarchy()))
        if (auto* t = kind_cast<T>(c)) {
          memo.id = c->object_->id();
          memo.order = c->order_;
          memo.found = t;
          break;
        }
    return memo.found;
  }
  template <class T>
  void find_objects_of_type(std::vector<T*>& out, bool include_inactive = false) const {
    for (auto* c : components_)
      if (!c->destroyed_ && (include_inactive || c->object_->active_in_hierarchy()))
        if (auto* t = kind_cast<T>(c)) out.push_back(t);
  }

  // Roots in creation order; the whole tree is reachable from them.
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t object_count() const { return objects_.size(); }
  // Visits every live object, parents before children, in sibling order.
  void for_each_object(const std::function<void(GameObject&)>& visit) const;

  // Visits every live component marked as drawn in the scene, on active objects, in the
  // order of for_each_object (and each object's components in their order); subtrees with
  // nothing live to draw are passed over.
  template <class F>
  void for_each_drawn(F&& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
      if (roots_[i]->drawn_below_) visit_drawn(*roots_[i], visit);
  }

  // A hash of every object's name, activation and transform, for determinism checks.
  std::uint64_t state_hash() const;

  // The per-frame walks, called by the context in frame order.
  void run_starts();
  void run_physics_step();
  void run_frame();
  void run_after_frame();
  void flush_destroyed();
  // Destroys everything now (end of the context).
  void clear();

 private:
  friend class GameObject;
  friend class Component;

  template <class F>
  static void visit_drawn(GameObject& o, F& visit) {
    if (o.destroyed_) return;
    if (o.active_in_hierarchy_)
      for (const auto& c : o.components_)
        if ((c->kinds_ & Component::kDrawnInScene) && c->live_ && !c->destroyed_) visit(*c);
    for (std::size_t i = 0; i < o.children_.size(); ++i)
      if (o.children_[i]->drawn_below_) visit_drawn(*o.children_[i], visit);
  }
  void set_live(Component& component, bool live);
  void register_component(Component& component);
  void activate_component(Component& component);
  void deactivate_component(Component& component);
  void unlink_root(GameObject& object);
  void mark_destroyed(GameObject& object);
  // The per-frame walks visit, in creation order, a list per walk of the components that were
  // live at some point since the list was last pruned and have shown work for that walk; most
  // pooled objects sleep, and most components have nothing to do in one walk or another.
  enum Walk : int { kPhysicsWalk, kFrameWalk, kAfterFrameWalk, kWalkCount };
  template <class F>
  void walk(Walk which, F&& call);
  void list_for_walks(Component& component);
  void prune_walks();
  void drop_components(const std::vector<GameObject*>& doomed);
  // Objects woken and components made, for the kept answers of the lookups by kind: the
  // object and the earliest creation order among what woke.
  struct Wake {
    std::uint32_t order;
    ObjectId object;
  };
  void note_wake(std::uint32_t order, ObjectId object);
  std::uint64_t wake_mark() const { return wake_base_ + wakes_.size(); }
  // Whether the object (if still in the scene, destroyed or not, as the full search sees it)
  // has a component of kind T made before `before` that the search would take.
  template <class T>
  bool carries_before(ObjectId id, std::uint32_t before, bool include_inactive) const {
    auto it = objects_.find(id);
    if (it == objects_.end()) return false;
    const GameObject& o = *it->second;
    if (!include_inactive && !o.active_in_hierarchy()) return false;
    for (const auto& c : o.components_)
      if (!c->destroyed_ && c->order_ < before && kind_cast<T>(c.get())) return true;
    return false;
  }

  Context* context_;
  std::uint64_t uid_;  // unique over every scene of the process, so kept answers never cross
  std::vector<Wake> wakes_;
  std::uint64_t wake_base_ = 0;  // wakes dropped from the front of the log
  ObjectId next_id_ = 1;
  std::uint32_t next_order_ = 1;
  std::unordered_map<ObjectId, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order
  std::vector<Component*> pending_start_;
  std::vector<GameObject*> pending_destroy_;
  std::unordered_map<std::string, TemplateBuilder> templates_;
  std::vector<Component*> walk_lists_[kWalkCount];  // creation order
  int walking_ = -1;            // the walk under way, if any
  std::size_t walk_cursor_ = 0;  // its place in its list
  bool walks_stale_ = false;     // some listed component stopped being live or showed no work
};

}  // namespace engine
