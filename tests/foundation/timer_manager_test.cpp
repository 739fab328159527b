// Named timers over frames: extension by a second add, pause, FinishTimers one per frame,
// and the live-list walk.
#include "foundation/timer_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace {

// Tallies a timer's callbacks by kind, so a test can tell which of two timers ran and how often.
// Counted builds timers that write into a Counts and, when destroyed, remove themselves by name
// from the TimerManager, which runs them as the world steps. The callbacks hold the Counts by
// reference, so it must outlive its timer.
struct Counts {
  int updates = 0, destroys = 0, awakes = 0, enables = 0;
};

// A timer that follows the users' contract: its destroy call removes it by name.
std::shared_ptr<Timer> Counted(const std::string& name, float duration, Counts& c,
                               std::vector<std::string>* order = nullptr) {
  // Name and order are captured by value because the callback runs long after this function has
  // returned; order may be null, and then nothing is logged.
  return std::make_shared<Timer>(
      duration, [&c](float) { ++c.updates; },
      [&c, name, order] {
        ++c.destroys;
        if (order) order->push_back(name);
        TimerManager::Instance().RemoveTimer(name);
      },
      [&c] { ++c.awakes; }, [&c] { ++c.enables; });
}

TEST(TimerManager, AddingAUsedNameExtendsTheRunningTimer) {
  TestWorld world;
  TimerManager& timers = TimerManager::Instance();
  Counts first, second;
  timers.AddTimer("Big", Counted("Big", 5, first));
  world.step_seconds(3);
  // The new 5 s count from this moment, so the timer ends at 3 + 5 = 8 s and not at 10 s.
  timers.AddTimer("Big", Counted("Big", 5, second));
  EXPECT_EQ(second.enables, 1);  // ran in its constructor anyway
  EXPECT_EQ(second.awakes, 0);
  EXPECT_EQ(first.awakes, 1);

  world.step_seconds(4.9);
  EXPECT_EQ(first.destroys, 0);
  EXPECT_TRUE(timers.HasTimer("Big"));
  world.step_seconds(0.2);
  EXPECT_EQ(first.destroys, 1);
  // The second timer only lent its duration: it is never run, so its update and destroy counts
  // stay at zero.
  EXPECT_EQ(second.destroys, 0);
  EXPECT_EQ(second.updates, 0);
  EXPECT_FALSE(timers.HasTimer("Big"));
}

TEST(TimerManager, APausedTimerIsSilentButExpiresOnTimeAndTimeScaleZeroStopsIt) {
  TestWorld world;
  Counts c;
  auto timer = Counted("Weaken", 1, c);
  TimerManager::Instance().AddTimer("Weaken", timer);
  timer->SetTimerTrick(true);
  world.step_seconds(0.5);
  world.context().time().set_time_scale(0);
  // Two seconds at scale zero add nothing. The timer has run 0.5 s here and passes its 1 s only
  // after the 0.6 s below.
  world.step_seconds(2);
  EXPECT_EQ(c.destroys, 0);
  world.context().time().set_time_scale(1);
  world.step_seconds(0.6);
  EXPECT_EQ(c.updates, 0);
  EXPECT_EQ(c.destroys, 1);
}

TEST(TimerManager, FinishTimersEndsOneTimerPerFrameInTheOrderAdded) {
  TestWorld world;
  TimerManager& timers = TimerManager::Instance();
  std::vector<std::string> order;
  Counts a, b, c;
  timers.AddTimer("A", Counted("A", 30, a, &order));
  timers.AddTimer("B", Counted("B", 30, b, &order));
  timers.AddTimer("C", Counted("C", 30, c, &order));
  world.step();
  // The first timer ends inside this call; the others follow one per step, although each had about
  // 30 s left.
  timers.FinishTimers();
  EXPECT_EQ(order, (std::vector<std::string>{"A"}));
  world.step();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
  world.step();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(timers.TimerCount(), 0u);
}

TEST(TimerManager, ATimerRemovingItselfMakesTheNextOneWaitAFrame) {
  TestWorld world;
  TimerManager& timers = TimerManager::Instance();
  Counts a, b;
  timers.AddTimer("A", Counted("A", 0.01f, a));
  timers.AddTimer("B", Counted("B", 0.01f, b));
  world.step();  // both are due; B slides into A's slot and is not stepped
  EXPECT_EQ(a.destroys, 1);
  EXPECT_EQ(b.destroys, 0);
  world.step();
  EXPECT_EQ(b.destroys, 1);
}

TEST(TimerManager, RemovingAnUnknownNameDoesNothing) {
  TestWorld world;
  Counts c;
  TimerManager::Instance().AddTimer("A", Counted("A", 1, c));
  TimerManager::Instance().RemoveTimer("nope");
  EXPECT_EQ(TimerManager::Instance().TimerCount(), 1u);
}

}  // namespace
