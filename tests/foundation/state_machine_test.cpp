// The enum-driven state machine: binding from the owner's table, synchronous changes, and
// routine transitions with redirected and queued requests.
#include "foundation/state_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace {

// Drives StateMachine over a four-value enumeration, first with hand-written method tables and
// then with a component that supplies its own. The FSMEnum specialisations pair values with names,
// and a mark in a table refers to a state by that name. Bound methods and the Changed subscriber
// append to one Journal, so a single comparison checks both what ran and in which order. With
// plain methods a change is finished when ChangeState returns; with routines it continues over
// later frames, so those tests step the world before comparing.
enum class Mode { Idle, Walk, Run, Fly };
// Has no enumerators and serves only to reach the constructor's refusal of an empty value table.
enum class Nothing {};

}  // namespace

// A specialisation cannot be declared inside the unnamed namespace, which is why that is closed
// around these two. They must also precede the first use of the machine with these enumerations.
template <>
struct MirtStateMachine::FSMEnum<Mode> {
  static constexpr std::array<FSMEnumValue<Mode>, 4> values{
      {{Mode::Idle, "Idle"}, {Mode::Walk, "Walk"}, {Mode::Run, "Run"}, {Mode::Fly, "Fly"}}};
};
template <>
struct MirtStateMachine::FSMEnum<Nothing> {
  static constexpr std::array<FSMEnumValue<Nothing>, 0> values{};
};

namespace {

using MirtStateMachine::FSMActionName;
using MirtStateMachine::FSMAttribute;
using MirtStateMachine::FSMMethod;
using MirtStateMachine::StateMachine;
using Journal = std::vector<std::string>;

// The text doubles as the method's name and is captured by value, because the method outlives this
// call. The journal is captured by reference and must outlive the machine.
FSMMethod Mark(Journal& j, std::string line, const char* state, FSMActionName role) {
  return FSMMethod(line, {FSMAttribute(state, role)}, [&j, line] { j.push_back(line); });
}

// Run and Fly are left out on purpose, so the tests can pass through states with nothing bound.
std::vector<FSMMethod> PlainTable(Journal& j) {
  return {Mark(j, "idle-enter", "Idle", FSMActionName::Enter),
          Mark(j, "idle-exit", "Idle", FSMActionName::Exit),
          Mark(j, "idle-finally", "Idle", FSMActionName::Finally),
          Mark(j, "walk-enter", "Walk", FSMActionName::Enter)};
}

TEST(StateMachine, AnEnumerationWithoutValuesCannotHaveAMachine) {
  try {
    StateMachine<Nothing> fsm(nullptr, nullptr, {});
    FAIL() << "constructed";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Enum provided to Initialize must have at least 1 visible definition");
  }
}

TEST(StateMachine, SynchronousChangesRunExitFinallyEnterThenChanged) {
  Journal j;
  StateMachine<Mode> fsm(nullptr, nullptr, PlainTable(j));
  fsm.Changed.Subscribe([&](Mode m) { j.push_back("changed" + std::to_string(static_cast<int>(m))); });

  fsm.ChangeState(Mode::Idle);  // from the placeholder: only Idle's enter
  EXPECT_EQ(j, (Journal{"idle-enter", "changed0"}));
  fsm.ChangeState(Mode::Idle);  // the current state: nothing at all
  EXPECT_EQ(j.size(), 2u);

  j.clear();
  fsm.ChangeState(Mode::Walk);
  EXPECT_EQ(j, (Journal{"idle-exit", "idle-finally", "walk-enter", "changed1"}));
  EXPECT_EQ(fsm.State(), Mode::Walk);
  EXPECT_EQ(fsm.LastState(), Mode::Idle);

  j.clear();
  fsm.ChangeState(Mode::Run);  // states without bound methods are entered and left quietly
  fsm.ChangeState(Mode::Fly);
  EXPECT_EQ(j, (Journal{"changed2", "changed3"}));
  // A quiet change still records the state it leaves, so this is Run and not Walk.
  EXPECT_EQ(fsm.LastState(), Mode::Run);
}

TEST(StateMachine, ANestedChangeCompletesBeforeTheOuterChangedReportsTheCurrentState) {
  Journal j;
  // The enter method needs the machine it is being passed to, so it goes through a pointer that is
  // set after construction and before the first change.
  StateMachine<Mode>* self = nullptr;
  StateMachine<Mode> fsm(nullptr, nullptr,
                         {FSMMethod("walk-enter", {FSMAttribute("Walk", FSMActionName::Enter)},
                                    [&] {
                                      j.push_back("walk-enter");
                                      self->ChangeState(Mode::Run);
                                    }),
                          Mark(j, "run-enter", "Run", FSMActionName::Enter)});
  self = &fsm;
  fsm.Changed.Subscribe([&](Mode m) { j.push_back("changed" + std::to_string(static_cast<int>(m))); });
  fsm.ChangeState(Mode::Walk);
  // Walk's enter moves on to Run, which completes and reports 2. The outer change then reports the
  // current state and not its own target, so 2 appears twice and 1 not at all.
  EXPECT_EQ(j, (Journal{"walk-enter", "run-enter", "changed2", "changed2"}));
  EXPECT_EQ(fsm.LastState(), Mode::Walk);
}

TEST(StateMachine, BindingFollowsTheMarkRules) {
  Journal j;
  // Own class first, then the direct base: the later (base) binding of Idle/Enter wins.
  StateMachine<Mode> fsm(
      nullptr, nullptr,
      {Mark(j, "own-idle-enter", "Idle", FSMActionName::Enter),
       FSMMethod("twice-marked",
                 {FSMAttribute("Walk", FSMActionName::Enter), FSMAttribute("Run", FSMActionName::Enter)},
                 [&] { j.push_back("twice-marked"); }),
       FSMMethod("unmarked", {}, [&] { j.push_back("unmarked"); }),
       Mark(j, "base-idle-enter", "Idle", FSMActionName::Enter)});
  // Only Idle leaves a line. The method with two marks is bound to neither Walk nor Run, and the
  // one without a mark is ignored, so those two states are entered silently.
  fsm.ChangeState(Mode::Idle);
  fsm.ChangeState(Mode::Walk);
  fsm.ChangeState(Mode::Run);
  EXPECT_EQ(j, (Journal{"base-idle-enter"}));

  struct Bad {
    const char* what;
    FSMMethod method;
    const char* message;
  };
  const std::vector<Bad> bad = {
      {"unknown state name", FSMMethod("m", {FSMAttribute("Swim", FSMActionName::Enter)}, [] {}),
       "Requested value 'Swim' was not found."},
      {"a routine as finally",
       FSMMethod("RoutineFinally", {FSMAttribute("Idle", FSMActionName::Finally)},
                 [] { return MirtStateMachine::FSMEmptyRoutine(); }),
       "Unabled to create delegate for method called RoutineFinally"},
      {"a method taking an argument",
       FSMMethod("TakesInt", {FSMAttribute("Idle", FSMActionName::Enter)}, [](int) {}),
       "Unabled to create delegate for method called TakesInt"},
  };
  // Each bad method gets a machine of its own, so one refusal cannot hide another; reaching
  // ADD_FAILURE means that the constructor accepted it.
  for (const auto& b : bad) {
    SCOPED_TRACE(b.what);
    try {
      StateMachine<Mode> broken(nullptr, nullptr, {b.method});
      ADD_FAILURE() << "bound";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), b.message);
    }
  }
}

TEST(StateMachine, ChangingToAnUnknownValueFailsAndKeepsTheState) {
  StateMachine<Mode> fsm(nullptr, nullptr, {});
  fsm.ChangeState(Mode::Run);
  try {
    // A scoped enumeration holds any int, so the cast is valid but gives a value outside the
    // table. Having no name, it appears as 9 in the message.
    fsm.ChangeState(static_cast<Mode>(9));
    FAIL() << "changed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(
        e.what(),
        "No state with the name 9 can be found. Please make sure you are called the correct type the "
        "statemachine was initialized with");
  }
  // The failed lookup must come before any change of state, so the machine stays in Run.
  EXPECT_EQ(fsm.State(), Mode::Run);
}

// An owner whose Idle exit and Walk enter take two frames each.
class Walker : public engine::Component {
 public:
  Journal j;
  std::vector<FSMMethod> FSMMethods() {
    return {FSMMethod("IdleExit", {FSMAttribute("Idle", FSMActionName::Exit)},
                      [this] { return Slow("idle-exit"); }),
            FSMMethod("WalkEnter", {FSMAttribute("Walk", FSMActionName::Enter)},
                      [this] { return Slow("walk-enter"); }),
            Mark(j, "idle-finally", "Idle", FSMActionName::Finally),
            Mark(j, "run-enter", "Run", FSMActionName::Enter),
            Mark(j, "fly-enter", "Fly", FSMActionName::Enter),
            Mark(j, "idle-update", "Idle", FSMActionName::Update)};
  }
  // The text is taken by value so that the coroutine keeps its own copy across the waits; a
  // reference to the caller's temporary would dangle after the first one.
  engine::Routine Slow(std::string what) {
    j.push_back(what + "-begin");
    co_await engine::next_frame();
    co_await engine::next_frame();
    j.push_back(what + "-end");
  }
};

struct RoutineWorld {
  TestWorld world;
  // Members are initialised in declaration order: the walker needs the world, and the machine
  // needs the walker.
  Walker* walker = &world.scene().create("walker").add_component<Walker>();
  StateMachine<Mode>& fsm = StateMachine<Mode>::Initialize(walker, Mode::Idle);
  RoutineWorld() {
    fsm.Changed.Subscribe(
        [this](Mode m) { walker->j.push_back("changed" + std::to_string(static_cast<int>(m))); });
  }
};

TEST(StateMachineRoutines, RequestsDuringAnExitRoutineRedirectItAndTheLastOneWins) {
  RoutineWorld w;
  w.walker->j.clear();
  w.fsm.ChangeState(Mode::Walk);
  // Idle's exit routine is still running, so this and the next request only replace the
  // destination. Walk and Run are never entered, and their enter lines and change reports are
  // missing from the journal.
  w.fsm.ChangeState(Mode::Run);
  w.fsm.ChangeState(Mode::Fly);
  EXPECT_EQ(w.fsm.State(), Mode::Idle);  // still leaving Idle
  w.world.step(5);
  std::erase(w.walker->j, "idle-update");  // Idle stays current, and updated, while it is left
  EXPECT_EQ(w.walker->j,
            (Journal{"idle-exit-begin", "idle-exit-end", "idle-finally", "fly-enter", "changed3"}));
  EXPECT_EQ(w.fsm.State(), Mode::Fly);
  EXPECT_EQ(w.fsm.LastState(), Mode::Idle);
  EXPECT_FALSE(w.fsm.IsInTransition());
}

TEST(StateMachineRoutines, RequestsDuringAnEnterRoutineAreQueuedAndTheLastOneWins) {
  RoutineWorld w;
  // Run has no exit routine, so the later change to Walk enters it at once and the following
  // requests meet Walk's enter routine, not an exit.
  w.fsm.ChangeState(Mode::Run);
  w.world.step(5);
  w.walker->j.clear();
  w.fsm.ChangeState(Mode::Walk);
  w.fsm.ChangeState(Mode::Idle);
  // Replaces the queued Idle. Walk still finishes its enter routine and reports 1 before Fly is
  // entered.
  w.fsm.ChangeState(Mode::Fly);
  EXPECT_EQ(w.fsm.State(), Mode::Walk);  // entered, its enter routine running
  w.world.step(6);
  EXPECT_EQ(w.walker->j,
            (Journal{"walk-enter-begin", "walk-enter-end", "changed1", "fly-enter", "changed3"}));
  EXPECT_EQ(w.fsm.State(), Mode::Fly);
  EXPECT_EQ(w.fsm.LastState(), Mode::Walk);
}

TEST(StateMachineRoutines, TheRunnerUpdatesTheCurrentStateOnlyWhileTheOwnerIsEnabled) {
  RoutineWorld w;
  auto updates = [&] { return std::count(w.walker->j.begin(), w.walker->j.end(), "idle-update"); };
  auto* runner = w.walker->game_object().get_component<MirtStateMachine::StateMachineRunner>();
  ASSERT_NE(runner, nullptr);
  w.world.step(3);
  EXPECT_EQ(updates(), 3);
  w.walker->set_enabled(false);
  w.world.step(2);
  EXPECT_EQ(updates(), 3);
  w.walker->set_enabled(true);
  // The owner is enabled again but the runner's own switch is now off, so the count stays at 3.
  // Updates resume only when both are on.
  runner->UserFrameUpdate(false);
  w.world.step(2);
  EXPECT_EQ(updates(), 3);
  runner->UserFrameUpdate(true);
  w.world.step(1);
  EXPECT_EQ(updates(), 4);
}

}  // namespace
