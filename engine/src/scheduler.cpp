/*
 * Resumes routines and makes delayed calls for components, from two lists that the two tick
 * methods walk. A started routine is stepped at once; each step resumes it, then either ends it or
 * records its next wait, which later ticks test. Ending or cancelling leaves the item in its list,
 * marked, and a tick erases marked items after its loop, since a routine or call may reenter the
 * scheduler. Entries keep plain owner pointers that the routine tick reads, so forget must come
 * before an owner is destroyed.
 */
#include "scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/component.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = next_id_++;
  entry->owner = &owner;
  entry->routine = std::move(routine);
  // The entry is on the heap, so this reference stays good when the routine starts others and the
  // vector grows.
  Entry& e = *entry;
  routines_.push_back(std::move(entry));
  step(e);  // a routine runs at once up to its first wait
  return RoutineHandle{e.id};
}

void Scheduler::step(Entry& e) {
  e.running = true;
  ++depth_;
  e.routine.resume();
  --depth_;
  // Cleared before the finish calls below, which would otherwise only set stop_requested.
  e.running = false;
  auto& promise = e.routine.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      log_error(std::string("routine failed: ") + ex.what());
    } catch (...) {
      log_error("routine failed with an unknown exception");
    }
    promise.error = nullptr;
    finish(e);
    return;
  }
  if (e.stop_requested || e.routine.done()) {
    finish(e);
    return;
  }
  begin_wait(e);
}

void Scheduler::begin_wait(Entry& e) {
  auto& time = context_->time();
  // At time 2.0 a wait of 0.5 game seconds gets target 2.5 and ends in the first later frame at or
  // past it.
  e.wait_frame = time.frame_count();
  auto& w = e.routine.promise().wait;
  if (auto* g = std::get_if<wait::GameSeconds>(&w)) e.wait_target = time.time() + g->seconds;
  if (auto* r = std::get_if<wait::RealSeconds>(&w)) e.wait_target = time.unscaled_time() + r->seconds;
}

// Every wait lasts at least until the next frame, so a routine never spins in one frame.
bool Scheduler::ready(Entry& e) {
  auto& time = context_->time();
  if (time.frame_count() <= e.wait_frame) return false;
  auto& w = e.routine.promise().wait;
  if (std::holds_alternative<wait::GameSeconds>(w)) return time.time() >= e.wait_target - 1e-9;
  if (std::holds_alternative<wait::RealSeconds>(w)) return time.unscaled_time() >= e.wait_target - 1e-9;
  if (auto* u = std::get_if<wait::Until>(&w)) return !u->condition || u->condition();
  // An id no longer in the list counts as not running, so waiting for an ended routine finishes.
  if (auto* f = std::get_if<wait::For>(&w)) return !is_running(f->routine);
  return true;
}

void Scheduler::finish(Entry& e) {
  if (e.running) {
    e.stop_requested = true;  // destroyed when it next suspends
    return;
  }
  e.done = true;
  e.routine = Routine{};
}

void Scheduler::tick_routines() {
  // Routines started during this loop lie past n; they have already run to their first wait.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *routines_[i];
    if (e.done || e.running) continue;
    const GameObject& object = e.owner->game_object();
    // An inactive owner ends its routines for good; they do not resume on reactivation.
    if (object.is_destroyed() || !object.active_in_hierarchy()) {
      finish(e);
      continue;
    }
    if (ready(e)) step(e);
  }
  // Inside a running routine, erasing would shift the list under an outer loop.
  if (depth_ == 0)
    std::erase_if(routines_, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

Scheduler::Entry* Scheduler::lookup(std::uint64_t id) const {
  // Ids grow with the vector, so a binary search finds them.
  auto it = std::lower_bound(routines_.begin(), routines_.end(), id,
                             [](const std::unique_ptr<Entry>& e, std::uint64_t v) { return e->id < v; });
  return (it != routines_.end() && (*it)->id == id) ? it->get() : nullptr;
}

void Scheduler::stop(RoutineHandle handle) {
  if (auto* e = lookup(handle.id)) finish(*e);
}

void Scheduler::stop_all(const Component& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner && !e->done) finish(*e);
}

bool Scheduler::is_running(RoutineHandle handle) const {
  auto* e = lookup(handle.id);
  return e && !e->done && !e->stop_requested;
}

// Still counts a routine that was asked to stop while running, unlike is_running.
std::size_t Scheduler::running_count() const {
  return std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->done; });
}

void Scheduler::invoke(Component& owner, std::string name, float delay, float interval,
                       std::function<void()> call) {
  invokes_.push_back({&owner, std::move(name), context_->time().time() + std::max(0.0f, delay), interval,
                      std::move(call)});
}

void Scheduler::cancel_invoke(const Component& owner, const std::string* name) {
  // Only marks, as erasing here would shift the indexes tick_invokes is using.
  for (auto& inv : invokes_)
    if (inv.owner == &owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Scheduler::is_invoking(const Component& owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return i.owner == &owner && !i.cancelled && i.name == name; });
}

void Scheduler::forget(const Component& owner) {
  stop_all(owner);
  cancel_invoke(owner, nullptr);
}

void Scheduler::tick_invokes() {
  double now = context_->time().time();
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || invokes_[i].due > now + 1e-9) continue;
    // Copy the call out: it may add invokes and move the vector.
    auto call = invokes_[i].call;
    // Updated before the call, so the call can cancel its own repeat. The next due time builds on
    // the old one: due 1.0, interval 0.5 and now 2.2 give one call and due 1.5, so missed repeats
    // catch up one per tick.
    if (invokes_[i].interval >= 0)
      invokes_[i].due += std::max(invokes_[i].interval, 1e-4f);
    else
      invokes_[i].cancelled = true;
    if (call) call();
  }
  std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
}

}  // namespace engine
