// Runs the resumable routines and the delayed calls of every component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Component;
class Context;

class Scheduler {
 public:
  explicit Scheduler(Context& context) : context_(&context) {}

  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stop_all(const Component& owner);
  bool is_running(RoutineHandle handle) const;
  std::size_t running_count() const;

  void invoke(Component& owner, std::string name, float delay, float interval, std::function<void()> call);
  void cancel_invoke(const Component& owner, const std::string* name);
  bool is_invoking(const Component& owner, const std::string& name) const;

  // The owner is going away: nothing of it runs again.
  void forget(const Component& owner);

  void tick_routines();
  void tick_invokes();

 private:
  struct Entry {
    std::uint64_t id;
    Component* owner;
    Routine routine;
    std::uint64_t wait_frame = 0;  // the frame in which the current wait began
    double wait_target = 0;
    bool running = false;
    bool stop_requested = false;
    bool done = false;
  };
  struct Invoke {
    Component* owner;
    std::string name;
    double due;
    float interval;  // < 0: once
    std::function<void()> call;
    bool cancelled = false;
  };

  void step(Entry& entry);
  bool ready(Entry& entry);
  void begin_wait(Entry& entry);
  void finish(Entry& entry);
  Entry* lookup(std::uint64_t id) const;

  Context* context_;
  std::uint64_t next_id_ = 1;
  std::vector<std::unique_ptr<Entry>> routines_;
  std::vector<Invoke> invokes_;
  int depth_ = 0;
};

}  // namespace engine
