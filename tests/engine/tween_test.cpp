// Tweens: eases, timing (delay, loops, real time), kills, targets, sequences and shakes.
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"

namespace {

using engine::Color;
using engine::Context;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

// Length of one whole engine frame in seconds, for the tests that go through ctx.frame() rather
// than feeding the tweens directly with step().
constexpr double kFrame = 1.0 / 60.0;

// A float the tweens drive, with the getter and setter they need.
struct Box {
  // Both closures capture this, so a Box has to stay at one address and outlive every tween that
  // drives it. Copying or moving a Box leaves its earlier closures on the old object.
  float v = 0;
  std::function<float()> get() {
    return [this] { return v; };
  }
  std::function<void(float)> set() {
    return [this](float x) { v = x; };
  }
};

// Each test gets its own Context, so no tween carries over from one test to the next. The order of
// the members matters: tw is bound from ctx and must be declared after it.
struct TweenTest : ::testing::Test {
  Context ctx;
  engine::Tweens& tw = ctx.tweens();
  // The first argument of update() is game time and the second real time. Passing dt for both
  // keeps the two clocks together, and tests that need them apart call tw.update() themselves.
  void step(float dt) { tw.update(dt, dt); }
};

TEST(Ease, EveryCurveAtItsEndsAndMiddle) {
  struct Row {
    Ease ease;
    float half;
  };
  // The formula comes to 0.3376975 - 0.425395 = -0.0876975, and the constant holds its size
  // without the sign. InBack therefore dips below 0 at the middle, and OutBack passes 1 by the
  // same amount.
  constexpr float kBackHalf = 0.0876975f;  // 2.70158 / 8 - 1.70158 / 4
  // The In and Out curves of a family mirror each other, so their values at one half add up to 1,
  // such as 0.234375 + 0.765625 for the bounces. The InOut curves cross the middle at 0.5 for the
  // same reason.
  const Row rows[] = {
      {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},    {Ease::InBack, -kBackHalf},    {Ease::OutBack, 1 + kBackHalf},
      {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},  {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},
  };
  // An ease added to the engine without a row here makes the counts differ and stops the test
  // before the loop.
  ASSERT_EQ(std::size(rows), static_cast<std::size_t>(engine::kEaseCount));
  for (const Row& r : rows) {
    SCOPED_TRACE(engine::ease_name(r.ease));
    EXPECT_FLOAT_EQ(engine::evaluate_ease(r.ease, 0), 0);
    EXPECT_FLOAT_EQ(engine::evaluate_ease(r.ease, 1), 1);
    EXPECT_NEAR(engine::evaluate_ease(r.ease, 0.5f), r.half, 1e-5f);
    // No jump at the ends that the clamping of t would hide.
    EXPECT_NEAR(engine::evaluate_ease(r.ease, 0.001f), 0, 0.02f);
    EXPECT_NEAR(engine::evaluate_ease(r.ease, 0.999f), 1, 0.02f);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
  Box b{0.1f};
  int completed = 0;
  Tween t = tw.to(b.get(), b.set(), 0.3f, 1).on_complete([&] { ++completed; });
  step(0.5f);
  // OutQuad has covered three quarters of the way at half time: 0.1 + 0.2 * 0.75 = 0.25. A linear
  // default would give 0.2 here.
  EXPECT_NEAR(b.v, 0.1f + 0.2f * 0.75f, 1e-6f);
  step(0.5f);
  // Compared exactly on purpose: start plus difference can miss 0.3f by a rounding step, so the
  // tween has to land on the end value it was given.
  EXPECT_EQ(b.v, 0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.is_active());
  // Time that passes after the end must not complete the tween a second time.
  step(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryComponent) {
  Vec3 p{0, 0, 0};
  Color c{0, 0, 0, 0};
  tw.to([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3{2, 4, 6}, 1).set_ease(Ease::Linear);
  tw.to([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0.25f, 1}, 1).set_ease(Ease::Linear);
  // Halfway through a linear tween each component is half its end value. The halves of these
  // numbers are exact in binary, which allows the plain equality below.
  step(0.5f);
  EXPECT_EQ(p, (Vec3{1, 2, 3}));
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

TEST_F(TweenTest, OwnValuesAndDelayedCalls) {
  std::vector<float> seen;
  tw.value(5, 10, 1, [&](float v) { seen.push_back(v); }).set_ease(Ease::Linear);
  int called = 0;
  // The call falls due at 0.75 s, inside the second update of 0.5 s, so it fires there once and
  // its handle goes inactive.
  Tween call = tw.delayed_call(0.75f, [&] { ++called; }).set_real_time();
  tw.update(0.5f, 0.5f);
  tw.update(0.5f, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{7.5f, 10}));
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(call.is_active());
  // Without set_real_time() the call waits on game time. The update after it passes a whole real
  // second but no game time, so the count stays at 1.
  tw.delayed_call(0.1f, [&] { ++called; });
  tw.update(0, 1);  // game time stopped
  EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
  Box b{0};
  bool started = false;
  tw.to(b.get(), b.set(), 10, 1).set_ease(Ease::Linear).set_delay(0.5f).on_start([&] { started = true; });
  // Half of the delay has passed: on_start has not run and the setter has not touched the value.
  step(0.25f);
  EXPECT_FALSE(started);
  EXPECT_EQ(b.v, 0);
  b.v = 2;     // moved by someone else during the delay: the tween starts from here
  step(0.5f);  // 0.25 s of delay left, 0.25 s of play
  EXPECT_TRUE(started);
  // The start value is read when the delay ends, so 8 units are left to cover and a quarter of
  // them gives 2 + 2 = 4. A start value read at creation would give 2.5.
  EXPECT_FLOAT_EQ(b.v, 2 + 8 * 0.25f);
}

TEST_F(TweenTest, Loops) {
  // Each advance adds to the ones before it, so a row's checks walk along one running tween. The
  // value and the active flag are those expected straight after that step.
  struct Check {
    float advance;
    float value;
    bool active;
  };
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<Check> checks;
  };
  // Restart at 2.25 s is a quarter into its third loop: 2.5. Yoyo at 1.25 s is a quarter into its
  // way back: 7.5. Incremental starts its second loop from 10, so 1.5 s gives 15. The endless yoyo
  // at 10.25 s has ten loops behind it and runs forwards at 2.5; one second later it runs
  // backwards at 7.5.
  const Case cases[] = {
      {"restart",
       3,
       LoopType::Restart,
       {{0.5f, 5, true}, {1.0f, 5, true}, {0.75f, 2.5f, true}, {0.75f, 10, false}}},
      {"yoyo", 2, LoopType::Yoyo, {{0.5f, 5, true}, {0.75f, 7.5f, true}, {0.75f, 0, false}}},
      {"incremental", 2, LoopType::Incremental, {{1.5f, 15, true}, {0.5f, 20, false}}},
      {"yoyo for ever", -1, LoopType::Yoyo, {{10.25f, 2.5f, true}, {1.0f, 7.5f, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box b{0};
    int completed = 0;
    Tween t =
        tw.to(b.get(), b.set(), 10, 1).set_ease(Ease::Linear).set_loops(c.loops, c.type).on_complete([&] {
          ++completed;
        });
    for (const Check& k : c.checks) {
      step(k.advance);
      EXPECT_NEAR(b.v, k.value, 1e-4f);
      EXPECT_EQ(t.is_active(), k.active);
    }
    // Completion is counted once for the whole tween and not once for each loop, so the endless
    // case ends with none.
    EXPECT_EQ(completed, c.checks.back().active ? 0 : 1);
    // The endless tween is still running here, and its closures point at b and completed, which
    // die with this pass of the loop. Without the kill, the next case's step would write through
    // them.
    t.kill();
  }
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  Box game{0}, real{0};
  tw.to(game.get(), game.set(), 1, 1).set_ease(Ease::Linear);
  tw.to(real.get(), real.set(), 1, 1).set_ease(Ease::Linear).set_real_time();
  // A tenth of a second of game time against half a second of real time: each linear tween over
  // one second shows directly which clock it follows.
  tw.update(0.1f, 0.5f);
  EXPECT_FLOAT_EQ(game.v, 0.1f);
  EXPECT_FLOAT_EQ(real.v, 0.5f);
}

TEST_F(TweenTest, KillStopsSilentlyOrCompletes) {
  Box a{0}, b{0};
  int completed = 0, updates = 0;
  Tween ta = tw.to(a.get(), a.set(), 10, 1).set_ease(Ease::Linear).on_complete([&] { ++completed; });
  Tween tb =
      tw.to(b.get(), b.set(), 10, 1).set_ease(Ease::Linear).set_loops(-1).on_update([&] { ++updates; });
  step(0.5f);
  ta.kill();
  tb.kill(true);  // looping for ever: completes at the end of the current loop
  // A plain kill leaves the value where the last update put it, at 5, and does not run
  // on_complete.
  EXPECT_FLOAT_EQ(a.v, 5);
  EXPECT_EQ(b.v, 10);
  EXPECT_EQ(completed, 0);
  // One update came from the step and one from the completing kill, which sets the end value and
  // reports it like an ordinary update.
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(ta.is_active());
  EXPECT_FALSE(tb.is_active());
  step(0.5f);
  EXPECT_FLOAT_EQ(a.v, 5);

  // A kill that completes a tween still waiting for its delay starts it first.
  Box c{1};
  Tween tc = tw.to(c.get(), c.set(), 3, 1).set_delay(5).on_complete([&] { ++completed; });
  tc.kill(true);
  EXPECT_EQ(c.v, 3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, OldHandlesNeverReachTheTweenThatReusesTheirSlot) {
  Box a{0}, b{0};
  Tween old = tw.to(a.get(), a.set(), 1, 0.1f);
  step(0.2f);  // done; its slot is recycled
  Tween fresh = tw.to(b.get(), b.set(), 1, 1);
  old.kill();
  // Setters on a stale handle must do nothing and still return something that can be chained. If
  // they reached the reused slot, fresh would have a duration of 100.
  old.set_duration(100).set_loops(5);
  EXPECT_FALSE(old.is_active());
  EXPECT_TRUE(fresh.is_active());
  EXPECT_FLOAT_EQ(fresh.duration(), 1);
  // A default-made handle refers to no tween. Kills, setters and queries on it must be harmless,
  // so callers can keep an unset Tween member and use it without a check.
  Tween none;
  none.kill(true);
  EXPECT_FALSE(none.set_delay(1).is_playing());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Box b{0};
  Tween t = tw.to(b.get(), b.set(), 1, 1).set_ease(Ease::Linear);
  step(0.25f);
  t.pause();
  // Time that passes during the pause is dropped and not caught up later: the tween goes on from
  // 0.25 and reaches 0.5 after another quarter second.
  step(0.5f);
  EXPECT_FLOAT_EQ(b.v, 0.25f);
  EXPECT_TRUE(t.is_active());
  EXPECT_FALSE(t.is_playing());
  t.play();
  step(0.25f);
  EXPECT_FLOAT_EQ(b.v, 0.5f);
}

TEST_F(TweenTest, KillTargetTouchesOnlyThatTarget) {
  auto& one = ctx.scene().create("one");
  auto& two = ctx.scene().create("two");
  tw.local_move_x(one.transform(), 4, 1);
  tw.scale(one.transform(), 2, 1);
  Tween other = tw.local_move_x(two.transform(), 4, 1);
  step(0.5f);
  // The return value is the number of tweens stopped, here the move and the scale. Passing true
  // completes them, so both end values are in place although only half the time has passed.
  EXPECT_EQ(tw.kill_target(one.id(), true), 2);
  EXPECT_EQ(one.transform().local_position().x, 4);
  EXPECT_EQ(one.transform().local_scale(), (Vec3{2, 2, 2}));
  EXPECT_TRUE(other.is_active());
  // The two tweens are gone from the target by now, so a second kill finds nothing. The single
  // tween left for kill_all() is the one on the other object.
  EXPECT_EQ(tw.kill_target(one.id()), 0);
  EXPECT_EQ(tw.kill_all(), 1);
  EXPECT_EQ(tw.active_count(), 0);
}

TEST_F(TweenTest, ADestroyedTargetStopsSilently) {
  auto& obj = ctx.scene().create("gone");
  int calls = 0;
  Tween t = tw.local_move(obj.transform(), Vec3{1, 1, 0}, 1).on_update([&] { ++calls; }).on_complete([&] {
    ++calls;
  });
  // Inside a sequence the rest of the timeline goes on without it.
  auto& held = ctx.scene().create("held");
  bool after = false;
  tw.sequence().append(tw.local_move_y(held.transform(), 3, 0.5f)).append_callback([&] { after = true; });
  ctx.frame(kFrame);
  // Whatever the first frame reported is the baseline; after the destruction neither on_update nor
  // on_complete may add to it.
  int seen = calls;
  ctx.scene().destroy(obj);
  ctx.scene().destroy(held);
  // Sixty frames make a full second, longer than either timeline has left, so the callback at 0.5
  // s in the sequence has had its turn.
  for (int i = 0; i < 60; ++i) ctx.frame(kFrame);
  EXPECT_EQ(calls, seen);
  EXPECT_FALSE(t.is_active());
  EXPECT_TRUE(after);
}

TEST_F(TweenTest, TransformShortcutsAndRelativeAndFrom) {
  auto& obj = ctx.scene().create("obj");
  auto& tr = obj.transform();
  auto& parent = ctx.scene().create("parent");
  parent.transform().set_local_position({10, 0, 0});
  auto& child = ctx.scene().create("child", &parent);

  tr.set_local_position({1, 2, 0});
  // A relative end value is added to the start: x goes from 1 to 1 + 2 = 3, while y keeps its 2.
  tw.local_move_x(tr, 2, 1).set_relative().set_ease(Ease::Linear);
  tw.move(child.transform(), Vec3{12, 0, 0}, 1);  // world position: 2 in its parent
  tw.scale(tr, Vec3{2, 3, 1}, 1).set_from(Vec3{0, 0, 0});
  EXPECT_EQ(tr.local_scale(), (Vec3{0, 0, 0}));  // set at once
  step(1);
  EXPECT_EQ(tr.local_position(), (Vec3{3, 2, 0}));
  EXPECT_EQ(child.transform().local_position(), (Vec3{2, 0, 0}));
  EXPECT_EQ(tr.local_scale(), (Vec3{2, 3, 1}));

  // Rotations take the short way round unless told otherwise, and land on the angle given.
  tr.set_local_rotation(350);
  tw.local_rotate(tr, 10, 1).set_ease(Ease::Linear);
  step(0.5f);
  // The short way from 350 to 10 is 20 degrees forwards, so halfway lies at 360. The remainder
  // accepts 0 and 360 alike, since both are the same direction.
  EXPECT_NEAR(std::remainder(tr.local_rotation(), 360.0f), 0, 1e-3f);
  step(0.5f);
  // The stored angle must be the 10 that was asked for and not the 370 that the short way counts
  // up to.
  EXPECT_EQ(tr.local_rotation(), 10);
  tw.local_rotate(tr, 350, 1, engine::RotateMode::Full).set_ease(Ease::Linear);
  // Full mode goes the long way from 10 to 350, through 340 degrees, and is at 10 + 170 = 180
  // after half the time. The short way would pass through 0.
  step(0.5f);
  EXPECT_FLOAT_EQ(tr.local_rotation(), 180);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheUpdate) {
  Box a{0}, b{0}, c{0};
  Tween tb = tw.to(b.get(), b.set(), 1, 1);
  Tween tc;
  Tween ta;
  // The handle is declared first and assigned here because the callback reaches ta by reference,
  // and it has its value by the time an update runs the callback.
  ta = tw.to(a.get(), a.set(), 1, 0.5f).on_update([&] {
    ta.kill();  // itself, mid-update
    tb.kill(true);
    tc = tw.to(c.get(), c.set(), 1, 1).set_ease(Ease::Linear);
  });
  step(0.25f);
  EXPECT_FALSE(ta.is_active());
  EXPECT_EQ(b.v, 1);
  EXPECT_TRUE(tc.is_active());
  EXPECT_EQ(c.v, 0);  // made during the update: starts with the next one
  step(0.5f);
  EXPECT_FLOAT_EQ(c.v, 0.5f);

  // Killing everything from a completion, and a completion that replaces its own callback.
  int second = 0;
  Tween t1 = tw.to(a.get(), a.set(), 2, 0.1f);
  // The callback replaces itself while it is running and then still uses its captures for
  // kill_all(), so the engine has to keep the running function alive until it returns. The
  // replacement is not called for the completion already under way, which is why second stays 0.
  t1.on_complete([&, t1] {
    t1.on_complete([&] { ++second; });
    tw.kill_all();
  });
  step(0.2f);
  EXPECT_EQ(tw.active_count(), 0);
  EXPECT_EQ(second, 0);
}

TEST_F(TweenTest, SequenceTimingOfAppendJoinInsertAndCallbacks) {
  double now = 0;
  std::vector<std::pair<std::string, double>> seen;
  // The name is copied into the callback because it runs long after mark() has returned. The clock
  // and the list are shared by reference, so each entry gets the time of the step that fired it.
  auto mark = [&](std::string name) { return [&seen, &now, name] { seen.emplace_back(name, now); }; };
  // A deque leaves its elements in place when it grows at the end. A vector could move the boxes
  // and leave the setters of earlier tweens pointing at freed memory.
  std::deque<Box> boxes;
  auto tween = [&](std::string name, float d) {
    Box& b = boxes.emplace_back();
    return tw.to(b.get(), b.set(), 1, d).on_start(mark(name));
  };
  Sequence inner = tw.sequence().append_interval(0.25f).append_callback(mark("inner"));
  // The timeline: a runs 0 to 1, b beside it 0 to 0.5, c 0.25 to 0.75, and cb fires at 0.625. Then
  // d runs 1 to 2, e waits until 2.5 and ends at 3, and inner fills the last 0.25, which makes
  // 3.25.
  Sequence s = tw.sequence()
                   .append(tween("a", 1))
                   .join(tween("b", 0.5f))
                   .insert(0.25f, tween("c", 0.5f))
                   .insert_callback(0.625f, mark("cb"))
                   .append(tween("d", 1))
                   .append(tween("e", 0.5f).set_delay(0.5f))  // a delay is a gap before it
                   .append(inner)
                   .on_complete(mark("end"));
  EXPECT_FLOAT_EQ(s.duration(), 3.25f);
  // The limit of 40 steps makes a sequence that never ends fail the test instead of hanging it;
  // 3.25 s needs 26. Steps of 0.125 are exact in binary, so the recorded times can be compared for
  // equality.
  for (int i = 0; i < 40 && s.is_active(); ++i) {
    now += 0.125;
    step(0.125f);
  }
  // Events are stamped with the end of the step that reaches them, so a and b, due at 0, appear at
  // 0.125.
  const std::vector<std::pair<std::string, double>> expected = {{"a", 0.125},    {"b", 0.125}, {"c", 0.25},
                                                                {"cb", 0.625},   {"d", 1.0},   {"e", 2.5},
                                                                {"inner", 3.25}, {"end", 3.25}};
  EXPECT_EQ(seen, expected);
  // Locked once started.
  std::vector<std::string> errors;
  engine::ScopedLogCapture capture([&](engine::LogLevel, std::string_view m) { errors.emplace_back(m); });
  Sequence started = tw.sequence().append_interval(1);
  step(0.1f);
  // An append to a sequence that has begun playing is refused with one logged message.
  started.append_interval(1);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TweenTest, ASequenceCompletedFromItsOwnCallbackRunsEachCallbackOnce) {
  std::string order;
  Sequence s;
  // The first callback completes the sequence from inside its own update. The kill has to run b
  // and c, and the interrupted update must not run them again when it resumes.
  s = tw.sequence()
          .append_callback([&] {
            order += "a";
            s.kill(true);
          })
          .append_interval(0.5f)
          .append_callback([&] { order += "b"; })
          .on_complete([&] { order += "c"; });
  step(0.1f);
  step(1);
  EXPECT_EQ(order, "abc");
  EXPECT_FALSE(s.is_active());
}

TEST_F(TweenTest, SequenceLoopsAndEase) {
  // Restart: each loop runs its callbacks again and rewinds what it holds.
  Box b{0};
  int calls = 0;
  Sequence s = tw.sequence()
                   .append(tw.to(b.get(), b.set(), 1, 1).set_ease(Ease::Linear))
                   .append_callback([&] { ++calls; })
                   .set_loops(3);
  // The first loop ends at 1 s and fires the callback; the held tween is then rewound and is half
  // a second into the second loop.
  step(1.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(b.v, 0.5f);
  // This single step crosses the ends of loops two and three, so the callback has to fire twice
  // within it.
  step(1.5f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(b.v, 1);
  EXPECT_FALSE(s.is_active());

  // Yoyo plays the timeline backwards every second loop.
  Box y{0};
  tw.sequence().append(tw.to(y.get(), y.set(), 1, 1).set_ease(Ease::Linear)).set_loops(2, LoopType::Yoyo);
  step(1.25f);
  EXPECT_FLOAT_EQ(y.v, 0.75f);
  step(0.75f);
  EXPECT_EQ(y.v, 0);

  // The sequence's own ease warps its whole timeline.
  Box e{0};
  // OutQuad turns half of the timeline into 0.75 of it, and the linear tween inside shows that
  // position unchanged.
  tw.sequence().append(tw.to(e.get(), e.set(), 1, 1).set_ease(Ease::Linear)).set_ease(Ease::OutQuad);
  step(0.5f);
  EXPECT_FLOAT_EQ(e.v, 0.75f);
}

TEST(TweenTime, RealTimeSequencePlaysWhileTheGameIsStopped) {
  Context ctx;
  ctx.time().set_time_scale(0);
  auto& panel = ctx.scene().create("panel");
  auto& frozen = ctx.scene().create("frozen");
  // fired_at and frame are the caller's own variables, so the callback stores the number of the
  // frame in which it runs. It is due at 0.2 + 0.3 = 0.5 s, which is frame 30.
  auto make = [&](engine::GameObject& o, int& fired_at, int& frame) {
    return ctx.tweens()
        .sequence()
        .append(ctx.tweens().scale(o.transform(), 1.5f, 0.2f))
        .append_interval(0.3f)
        .append_callback([&] { fired_at = frame; });
  };
  int frame = 0, real_fired = -1, game_fired = -1;
  // Real time is set on the sequence alone, and the scale tween inside has to follow it.
  make(panel, real_fired, frame).set_real_time();
  make(frozen, game_fired, frame);
  for (frame = 1; frame <= 60; ++frame) ctx.frame(kFrame);
  // One frame either way allows for rounding in the sum of sixtieths.
  EXPECT_NEAR(real_fired, 30, 1);
  EXPECT_EQ(panel.transform().local_scale(), (Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(game_fired, -1);
  EXPECT_EQ(frozen.transform().local_scale(), (Vec3{1, 1, 1}));
}

TEST(TweenShake, StaysWithinItsStrengthAndReturnsToItsStart) {
  Context ctx;
  auto& cam = ctx.scene().create("camera");
  cam.transform().set_local_position({1, 2, 0});
  const Vec3 strength{0.5f, 0.3f, 0};
  bool done = false;
  ctx.tweens().shake_position(cam.transform(), 0.5f, strength, 20, 90).on_complete([&] { done = true; });
  float widest = 0, last = 0;
  for (int i = 0; i < 40 && !done; ++i) {
    ctx.frame(kFrame);
    Vec3 offset = cam.transform().local_position() - Vec3{1, 2, 0};
    // The last offset is kept only while the shake runs, because the finishing frame puts the
    // object back exactly and would hide a sudden snap.
    if (!done) last = offset.length();
    EXPECT_LE(std::abs(offset.x), strength.x + 1e-5f);
    EXPECT_LE(std::abs(offset.y), strength.y + 1e-5f);
    EXPECT_EQ(offset.z, 0);
    widest = std::max(widest, offset.length());
  }
  EXPECT_TRUE(done);
  EXPECT_GT(widest, 0.1f);
  EXPECT_LT(last, 0.05f);  // eased back home, not snapped there
  EXPECT_EQ(cam.transform().local_position(), (Vec3{1, 2, 0}));

  // Cosmetic: the gameplay generator is left as it was.
  Context same;
  // Two new contexts give the same first random number, so equality here shows that the shake drew
  // nothing from the gameplay generator.
  EXPECT_EQ(ctx.random().next_u64(), same.random().next_u64());
}

// The vibrato counts the shakes of the whole shake, not shakes per second: a short shake
// still trembles. Without randomness each shake turns exactly back, so the movement along the
// line reverses once between two shakes.
TEST(TweenShake, VibratoIsTheNumberOfShakesWhateverTheDuration) {
  for (const auto& [duration, vibrato] : {std::pair{0.2f, 10}, std::pair{1.0f, 10}, std::pair{0.2f, 4}}) {
    Context ctx;
    auto& obj = ctx.scene().create("obj");
    ctx.tweens().shake_position(obj.transform(), duration, Vec3{1, 1, 0}, vibrato, 0, false, false);
    // With 400 frames to the duration, ten shakes get 40 frames each, enough to see each turn. The
    // loop runs 20 frames more to pass the end.
    const float step = duration / 400;
    Vec3 last = obj.transform().local_position(), axis{};
    int reversals = 0;
    float previous = 0;
    for (int i = 0; i < 420; ++i) {
      ctx.frame(step);
      const Vec3 now = obj.transform().local_position();
      const Vec3 move = now - last;
      last = now;
      // A frame with almost no movement has no usable direction and would count as a false
      // reversal, so it is skipped and the previous sign is kept.
      if (move.length() < 1e-6f) continue;
      // The first real movement gives the unit axis. Later moves are projected on it, so a change
      // of sign means the object turned back.
      if (axis.length() == 0) axis = move * (1 / move.length());
      const float along = move.x * axis.x + move.y * axis.y;
      if (previous != 0 && (along > 0) != (previous > 0)) ++reversals;
      previous = along;
    }
    EXPECT_EQ(reversals, vibrato - 1) << duration << " s, vibrato " << vibrato;
  }
}

TEST(TweenShake, SnappingKeepsWholeNumbers) {
  Context ctx;
  auto& obj = ctx.scene().create("obj");
  obj.transform().set_local_position({3, 4, 0});
  ctx.tweens().shake_position(obj.transform(), 1, 5.0f, 10, 90, true);
  // Thirty frames are half of the one-second shake, so each position checked is in mid-shake and
  // not the resting place.
  for (int i = 0; i < 30; ++i) {
    ctx.frame(kFrame);
    Vec3 p = obj.transform().local_position();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
}

}  // namespace
