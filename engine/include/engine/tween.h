// Tweens and sequences: values driven over time through a getter and a setter, with eases,
// delays, loops and callbacks, in game time or in real time.
//
// Handles (Tween, Sequence) are an index and a generation into the Tweens store: cheap to
// copy and harmless once their tween has ended (every call on a dead handle does nothing).
// A tween starts on the first update after it is made and reads its start value when its
// delay is over, so that chained moves start from where the previous one left the object.
// A tween with a target object stops silently, without callbacks, once that object is gone;
// inside a sequence it is left out and the rest of the timeline plays on. Transform shortcuts
// target their object by themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Context;
class Tweens;
class Transform;
class Tween;
class Sequence;
struct TweenNode;

enum class LoopType : std::uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop runs backwards
  Incremental,  // each loop continues from where the previous one ended
};

enum class RotateMode : std::uint8_t {
  Shortest,  // turns the short way round (at most 180 degrees)
  Full,      // turns through every degree between the two angles
};

// The options shared by tweens and sequences. Each returns the handle for chaining. Delay,
// loops and relative shape the timing and apply only before the tween starts; a sequence's
// duration comes from what it holds, so set_duration leaves it alone.
template <class Self>
class TweenControl {
 public:
  Self set_duration(float seconds) const;
  Self set_delay(float seconds) const;
  Self set_ease(Ease ease) const;
  // count: number of plays, -1 for ever (an infinite loop inside a sequence plays once).
  Self set_loops(int count, LoopType type = LoopType::Restart) const;
  // Real time ignores the time scale: screens animate while the game is paused.
  Self set_real_time(bool real_time = true) const;
  Self set_target(ObjectId target) const;
  Self on_start(std::function<void()> call) const;     // when the delay is over
  Self on_update(std::function<void()> call) const;    // after each change of value
  Self on_complete(std::function<void()> call) const;  // once, after the last loop

  // complete: jump to the end first (values land on their end, callbacks not yet reached run,
  // then on_complete); otherwise stop where it is, silently. A tween inside a sequence is
  // controlled through its sequence: kill() on it does nothing.
  void kill(bool complete = false) const;
  void pause() const;
  void play() const;
  // Alive: not yet completed nor killed (paused and delayed tweens are alive).
  bool is_active() const;
  bool is_playing() const;  // alive and not paused
  // One loop, without the delay; for a sequence, the span of what it holds.
  float duration() const;

  bool operator==(const TweenControl&) const = default;

 protected:
  friend class Tweens;
  friend class Sequence;
  TweenControl() = default;
  TweenControl(Tweens* owner, std::uint32_t index, std::uint32_t generation)
      : owner_(owner), index_(index), generation_(generation) {}
  TweenNode* node() const;  // null once the tween has ended

  Tweens* owner_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

class Tween : public TweenControl<Tween> {
 public:
  Tween() = default;
  // The end value is added to the start value read when the tween starts.
  Tween set_relative(bool relative = true) const;
  // Rounds every component to a whole number.
  Tween set_snapping(bool snapping = true) const;
  // Starts from this value instead of the current one, and sets it at once.
  Tween set_from(float value) const;
  Tween set_from(Vec2 value) const;
  Tween set_from(Vec3 value) const;
  Tween set_from(Color value) const;

 private:
  friend class Tweens;
  friend class Sequence;
  using TweenControl::TweenControl;
};

// A timeline of tweens, intervals and callbacks, played as one tween (linear by default).
// What it holds is laid out when it starts; after that it can no longer be changed.
class Sequence : public TweenControl<Sequence> {
 public:
  Sequence() = default;
  Sequence append(Tween tween) const;  // after everything so far
  Sequence append(Sequence sequence) const;
  Sequence join(Tween tween) const;  // at the start of the previous item
  Sequence join(Sequence sequence) const;
  Sequence insert(float at, Tween tween) const;
  Sequence insert(float at, Sequence sequence) const;
  Sequence append_interval(float seconds) const;
  Sequence prepend_interval(float seconds) const;
  Sequence append_callback(std::function<void()> call) const;
  Sequence insert_callback(float at, std::function<void()> call) const;

 private:
  friend class Tweens;
  using TweenControl::TweenControl;
  Sequence add(int op, float at, std::uint32_t index, std::uint32_t generation,
               std::function<void()> call = {}) const;
};

class Tweens {
 public:
  explicit Tweens(Context& context);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Value tweens through a getter and a setter.
  Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  // A value of its own from `from` to `to`, handed to `update` at every step.
  Tween value(float from, float to, float duration, std::function<void(float)> update);
  // Calls `call` after `delay` seconds (of game time, unless set to real time).
  Tween delayed_call(float delay, std::function<void()> call);

  // Transform shortcuts; each targets the transform's object.
  Tween move(Transform& transform, Vec3 end, float duration);  // world position
  Tween move_x(Transform& transform, float end, float duration);
  Tween move_y(Transform& transform, float end, float duration);
  Tween local_move(Transform& transform, Vec3 end, float duration);
  Tween local_move_x(Transform& transform, float end, float duration);
  Tween local_move_y(Transform& transform, float end, float duration);
  Tween scale(Transform& transform, float end, float duration);  // all three axes
  Tween scale(Transform& transform, Vec3 end, float duration);
  Tween scale_x(Transform& transform, float end, float duration);
  Tween scale_y(Transform& transform, float end, float duration);
  Tween rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween local_rotate(Transform& transform, float degrees, float duration,
                     RotateMode mode = RotateMode::Shortest);

  // Shakes the local position around where it was when the shake started, and puts it back
  // there at the end. vibrato: how many shakes over the whole duration, however long it is
  // (at least two: out and home); randomness: how far, in degrees (0..180),
  // each shake may turn away from the opposite of the previous one; fade_out: the shakes shrink
  // to nothing. Each offset stays within `strength` on every axis.
  Tween shake_position(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fade_out = true);
  Tween shake_position(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fade_out = true);

  Sequence sequence();

  // Returns how many tweens were killed.
  int kill_target(ObjectId target, bool complete = false);
  int kill_all(bool complete = false);
  // Tweens and sequences alive at the top level (not counting those inside sequences).
  int active_count() const;

  // Advances every tween: game-time ones by dt, real-time ones by real_dt.
  void update(float dt, float real_dt);

  struct Store;  // the pool, private to the engine

 private:
  template <class Self>
  friend class TweenControl;
  friend class Tween;
  friend class Sequence;

  Tween handle(std::uint32_t index);  // an empty handle for none

  Context* context_;
  std::unique_ptr<Store> store_;
};

}  // namespace engine
