// Routines and delayed calls: waits in game and real time, stopping with the object.
#include <gtest/gtest.h>

#include "engine/context.h"

namespace {

using engine::Context;
using engine::Routine;

// At sixty frames to the second, a wait of 1.0 s takes 60 frames, and at a time scale of 0.2 the
// same wait in game time takes 1 / 0.2 = 5 real seconds, or 300 frames.
constexpr double kFrame = 1.0 / 60.0;

class Host : public engine::Component {};

Host& make_host(Context& ctx) { return ctx.scene().create("host").add_component<Host>(); }

// Frames until `flag` turns true, at most `limit`.
int frames_until(Context& ctx, const bool& flag, int limit = 2000) {
  // Counts from 1, so a flag set during the first frame gives 1. The flag is read only after a
  // frame has run.
  for (int i = 1; i <= limit; ++i) {
    ctx.frame(kFrame);
    if (flag) return i;
  }
  return -1;
}

// The coroutine keeps a reference to the flag, not a copy, so the flag must outlive every frame
// that can resume the routine.
Routine wait_game(double s, bool& done) {
  co_await engine::seconds(s);
  done = true;
}
Routine wait_real(double s, bool& done) {
  co_await engine::real_seconds(s);
  done = true;
}

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
  Context ctx;
  auto& host = make_host(ctx);
  int steps = 0;
  // The counter is a parameter, not a capture: parameters live in the coroutine's own frame, while
  // captures stay in the lambda object and would dangle if it went first.
  auto body = [](int& n) -> Routine {
    ++n;
    co_await engine::next_frame();
    ++n;
  };
  auto h = host.start_routine(body(steps));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(host.is_running(h));
  ctx.frame(kFrame);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(host.is_running(h));
}

TEST(Routine, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
  struct Case {
    float scale;
    int game_frames;  // -1: never
    int real_frames;
  };
  for (Case c : {Case{1.0f, 60, 60}, Case{0.2f, 300, 60}, Case{0.0f, -1, 60}}) {
    Context ctx;
    auto& host = make_host(ctx);
    ctx.time().set_time_scale(c.scale);
    bool game_done = false, real_done = false;
    host.start_routine(wait_game(1.0, game_done));
    host.start_routine(wait_real(1.0, real_done));
    // The limit of 400 leaves room for the slowest wait that ends, 300 frames.
    int real = frames_until(ctx, real_done, 400);
    EXPECT_NEAR(real, c.real_frames, 1) << "scale " << c.scale;
    // If game time is still short, this second count starts after the frames already run. At scale
    // 0.2 it gives about 240, and the check below adds the first 60 to reach 300.
    int game = game_done ? real : frames_until(ctx, game_done, 400);
    if (c.game_frames < 0)
      EXPECT_EQ(game, -1) << "scale " << c.scale;
    else
      EXPECT_NEAR(game + (game_done && game != real ? real : 0), c.game_frames, 1) << "scale " << c.scale;
  }
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  Context ctx;
  auto& host = make_host(ctx);
  int ticks = 0;
  auto forever = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await engine::next_frame();
    }
  };
  auto h = host.start_routine(forever(ticks));
  ctx.frame(kFrame);
  host.game_object().set_active(false);
  // Deactivation ends the routine at once, before another frame runs.
  EXPECT_FALSE(host.is_running(h));
  int seen = ticks;
  ctx.frame(kFrame);
  host.game_object().set_active(true);  // routines do not come back by themselves
  ctx.frame(kFrame);
  EXPECT_EQ(ticks, seen);

  h = host.start_routine(forever(ticks));
  ctx.scene().destroy(host.game_object());
  // Taken after the restart, because starting the routine already runs its first step and raises
  // the count. From here only the local counter is read, not the host.
  seen = ticks;
  ctx.frame(kFrame);
  EXPECT_EQ(ticks, seen);
}

TEST(Routine, DisablingTheComponentAloneKeepsItRunning) {
  Context ctx;
  auto& host = make_host(ctx);
  bool done = false;
  host.start_routine(wait_game(0.1, done));
  host.set_enabled(false);
  // The wait is about six frames long. A routine stopped by the disabling would give -1 and fail
  // here.
  EXPECT_GT(frames_until(ctx, done, 20), 0);
}

TEST(Routine, WaitsForAConditionAndForAnotherRoutine) {
  Context ctx;
  auto& host = make_host(ctx);
  bool gate = false, child_done = false, parent_done = false;
  auto child = [](bool& g, bool& d) -> Routine {
    co_await engine::until([&g] { return g; });
    d = true;
  };
  auto parent = [](Host& h, bool& g, bool& cd, bool& pd) -> Routine {
    co_await h.start_routine([](bool& g2, bool& d2) -> Routine {
      co_await engine::until([&g2] { return g2; });
      d2 = true;
    }(g, cd));
    pd = true;
  };
  (void)child;
  host.start_routine(parent(host, gate, child_done, parent_done));
  // The gate is still shut, so the child polls it and the parent stays suspended on the child's
  // handle.
  for (int i = 0; i < 5; ++i) ctx.frame(kFrame);
  EXPECT_FALSE(child_done);
  gate = true;
  ctx.frame(kFrame);
  EXPECT_TRUE(child_done);
  // One more frame, so the check holds whether the parent resumes in the frame its child ends or
  // in the next.
  ctx.frame(kFrame);
  EXPECT_TRUE(parent_done);
}

TEST(Routine, AStoppedRoutineCanStopItselfSafely) {
  Context ctx;
  auto& host = make_host(ctx);
  engine::RoutineHandle self;
  int after = 0;
  auto body = [](Host& h, engine::RoutineHandle& me, int& n) -> Routine {
    // This wait must come before the handle is read: the first step runs inside start_routine,
    // when the caller has not yet assigned the handle.
    co_await engine::next_frame();
    // Called from within the running routine, which goes on to its next wait and is not resumed
    // from there, so the count stays 0.
    h.stop_routine(me);
    co_await engine::next_frame();
    ++n;
  };
  self = host.start_routine(body(host, self, after));
  for (int i = 0; i < 3; ++i) ctx.frame(kFrame);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(host.is_running(self));
}

TEST(DelayedCall, RunsByNameInGameTimeAndCanBeCancelled) {
  Context ctx;
  auto& host = make_host(ctx);
  int fired = 0, repeats = 0;
  host.invoke("once", 0.5f, [&] { ++fired; });
  host.invoke_repeating("tick", 0.1f, 0.1f, [&] { ++repeats; });
  // Adding 100 tells this call from "once": if it ran despite the cancel, the count could not be 0
  // or 1.
  host.invoke("cancelled", 0.2f, [&] { fired += 100; });
  EXPECT_TRUE(host.is_invoking("once"));
  host.cancel_invoke("cancelled");
  EXPECT_FALSE(host.is_invoking("cancelled"));
  // 29 frames are 0.483 s, just short of 0.5. Two more make 0.517 s, which leaves a frame for
  // rounding.
  for (int i = 0; i < 29; ++i) ctx.frame(kFrame);
  EXPECT_EQ(fired, 0);
  ctx.frame(kFrame);
  ctx.frame(kFrame);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(host.is_invoking("once"));
  EXPECT_NEAR(repeats, 5, 1);
  // With game time standing still, a second of frames must bring no repeat.
  ctx.time().set_time_scale(0);
  int held = repeats;
  for (int i = 0; i < 60; ++i) ctx.frame(kFrame);
  EXPECT_EQ(repeats, held);
  // Without a name it cancels whatever is still pending, here the repeating call.
  host.cancel_invoke();
  EXPECT_FALSE(host.is_invoking("tick"));
}

}  // namespace
