// Resumable routines: C++20 coroutines that wait in game time, real time, for a frame,
// for a condition or for another routine. A routine belongs to a component and stops
// when that component's object is deactivated or destroyed (see Component::start_routine).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

class Routine;

// Identifies a started routine; 0 is "none". Stays valid (as "finished") after the end.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace wait {
struct NextFrame {};
struct GameSeconds { double seconds; };
struct RealSeconds { double seconds; };
struct Until { std::function<bool()> condition; };
struct For { RoutineHandle routine; };
}  // namespace wait

using WaitState = std::variant<std::monostate, wait::NextFrame, wait::GameSeconds, wait::RealSeconds,
                               wait::Until, wait::For>;

// co_await next_frame();  co_await seconds(0.5);  co_await real_seconds(1);
// co_await until([&]{ return ready; });  co_await handle;  co_await start_routine(child());
inline wait::NextFrame next_frame() { return {}; }
inline wait::GameSeconds seconds(double s) { return {s}; }
inline wait::RealSeconds real_seconds(double s) { return {s}; }
inline wait::Until until(std::function<bool()> condition) { return {std::move(condition)}; }

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    // Filled in by the scheduler when the wait starts, so that a wait counts from its own start.
    double wait_target = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class W>
    struct Awaiter {
      promise_type* promise;
      W w;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(w); }
      void await_resume() const noexcept {}
    };
    Awaiter<wait::NextFrame> await_transform(wait::NextFrame w) { return {this, w}; }
    Awaiter<wait::GameSeconds> await_transform(wait::GameSeconds w) { return {this, w}; }
    Awaiter<wait::RealSeconds> await_transform(wait::RealSeconds w) { return {this, std::move(w)}; }
    Awaiter<wait::Until> await_transform(wait::Until w) { return {this, std::move(w)}; }
    Awaiter<wait::For> await_transform(RoutineHandle h) { return {this, wait::For{h}}; }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  promise_type& promise() { return handle_.promise(); }
  void resume() { handle_.resume(); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
