// Base of every behaviour attached to a scene object.
//
// Life cycle, in this order: on_create (once, when the object is first active), on_enable
// (each time component and object become active), on_start (once, before the first frame
// call), on_physics_step (each fixed step), on_frame, on_after_frame, on_disable, on_destroy.
// A component whose object is destroyed is never called again after its on_destroy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine.h"

namespace engine {

class Collider;
class Context;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& game_object() const { return *object_; }
  Transform& transform() const;
  Context& context() const { return *context_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool is_active_and_enabled() const;
  // Its object's destruction was asked: lookups pass over it from then on.
  bool is_destroyed() const { return destroyed_; }
  // Rises with each component added to the scene; the order of every per-frame walk.
  std::uint32_t creation_order() const { return order_; }

  // The kinds the engine's per-frame walks pick out, each set by that kind's constructor: a
  // bit test where a cast of every component of every visited object cost more than the rest
  // of the walk. Each stands for that kind alone (a walk casts on its word). Of those drawn
  // in the scene the scene counts the live ones under each object, so the draw walk goes only
  // where something draws.
  enum WalkKind : std::uint8_t {
    kDrawnInScene = 1 << 0,  // SceneDrawable
    kUiCanvas = 1 << 1,
    kUiRect = 1 << 2,  // RectTransform
    kUiGroup = 1 << 3,
    kUiMask = 1 << 4,
    kUiButton = 1 << 5,
    kUiGraphic = 1 << 6,
  };
  std::uint8_t walk_kinds() const { return kinds_; }

  // Starts at once and runs up to its first wait. Refused (logged) on an inactive object.
  RoutineHandle start_routine(Routine routine);
  void stop_routine(RoutineHandle handle);
  void stop_all_routines();
  bool is_running(RoutineHandle handle) const;

  // Delayed calls by name, in game time. They outlive deactivation, not destruction.
  void invoke(std::string name, float delay, std::function<void()> call);
  void invoke_repeating(std::string name, float delay, float interval, std::function<void()> call);
  void cancel_invoke(const std::string& name);
  void cancel_invoke();
  bool is_invoking(const std::string& name) const;

 protected:
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_start() {}
  // A component that does not override one of these three is found out on its first call and
  // left out of that walk from then on (the scene walks only what is live and has work). An
  // override need not call the base one, and must not: it would be taken for having none.
  virtual void on_physics_step() { no_work_ |= 1u << 0; }
  virtual void on_frame() { no_work_ |= 1u << 1; }
  virtual void on_after_frame() { no_work_ |= 1u << 2; }
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(Collider& /*other*/) {}
  virtual void on_trigger_stay(Collider& /*other*/) {}
  virtual void on_trigger_exit(Collider& /*other*/) {}

  void mark_kind(WalkKind kind) { kinds_ |= kind; }  // from that kind's constructor only

 private:
  friend class GameObject;
  friend class Scene;
  friend class Physics;

  GameObject* object_ = nullptr;
  Context* context_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // on_create has run
  bool live_ = false;     // between on_enable and on_disable
  bool started_ = false;
  bool start_queued_ = false;
  bool destroyed_ = false;
  std::uint8_t kinds_ = 0;  // WalkKind bits
  std::uint8_t no_work_ = 0;  // per walk: the base (empty) call was reached
  std::uint8_t listed_ = 0;   // per walk: held in that walk's list
  std::uint32_t order_ = 0;  // creation order, the order of every per-frame walk
};

}  // namespace engine
