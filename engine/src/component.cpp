/*
 * Gives a component its on/off switch and forwards its routines and delayed calls to the context's
 * scheduler. The scheduler receives the component itself along with each start or invoke, which is
 * how stop_all_routines and cancel_invoke can address one component's work.
 */
#include "engine/component.h"

#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "scheduler.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even with no object or after destruction, but no callback runs then.
  if (!object_ || destroyed_) return;
  if (enabled)
    object_->scene().activate_component(*this);
  else if (live_) {
    // A component that never went live gets no on_disable. The scene is told first, then the
    // callback runs.
    object_->scene().set_live(*this, false);
    on_disable();
  }
}

bool Component::is_active_and_enabled() const {
  return live_ && !destroyed_ && object_ && !object_->is_destroyed();
}

RoutineHandle Component::start_routine(Routine routine) {
  // An inactive, destroyed or absent object yields a warning and an empty handle. The component's
  // own enabled_ flag is not consulted.
  if (!object_ || !object_->active_in_hierarchy() || object_->is_destroyed()) {
    log_warning("routine not started: object '" + (object_ ? object_->name() : std::string("?")) +
                "' is inactive");
    return {};
  }
  return context_->scheduler().start(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) { context_->scheduler().stop(handle); }
void Component::stop_all_routines() { context_->scheduler().stop_all(*this); }
bool Component::is_running(RoutineHandle handle) const { return context_->scheduler().is_running(handle); }

void Component::invoke(std::string name, float delay, std::function<void()> call) {
  // The -1 stands where invoke_repeating passes its interval, marking a single call.
  context_->scheduler().invoke(*this, std::move(name), delay, -1, std::move(call));
}

void Component::invoke_repeating(std::string name, float delay, float interval, std::function<void()> call) {
  context_->scheduler().invoke(*this, std::move(name), delay, interval, std::move(call));
}

// A null name selects the component's calls whatever their name.
void Component::cancel_invoke(const std::string& name) { context_->scheduler().cancel_invoke(*this, &name); }
void Component::cancel_invoke() { context_->scheduler().cancel_invoke(*this, nullptr); }
bool Component::is_invoking(const std::string& name) const {
  return context_->scheduler().is_invoking(*this, name);
}

}  // namespace engine
