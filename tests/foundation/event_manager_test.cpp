// The bus's registration rules and its live-list dispatch.
#include "foundation/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/events.h"
#include "foundation/game_context.h"

namespace {

using Tool::EventManager;
using Tool::IEventListener;

// Two record types that differ only in being distinct, so the tests can tell whether the bus keeps
// a separate list for each.
struct Ping {
  int n;
};
struct Pong {};

// One shared log for all listeners, so that a single comparison checks who was called, with what
// and in which order.
std::vector<std::string> g_calls;

// Listens to both types through two bases; overload resolution on the record picks the method. The
// log entry is written before onPing runs, so a call still shows when its hook removes a listener
// or throws.
struct Listener : IEventListener<Ping>, IEventListener<Pong> {
  explicit Listener(std::string name) : name(std::move(name)) {}
  void OnEvent(Ping p) override {
    g_calls.push_back(name + ":ping" + std::to_string(p.n));
    if (onPing) onPing();
  }
  void OnEvent(Pong) override { g_calls.push_back(name + ":pong"); }
  std::string name;
  std::function<void()> onPing;
};

class EventBus : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGameContext(nullptr);  // clears the bus
    g_calls.clear();
  }
  // The listeners are locals of the test body and are gone by now. Some tests leave theirs
  // registered, and this clearing keeps their addresses from reaching a later dispatch.
  void TearDown() override { SetGameContext(nullptr); }
};

TEST_F(EventBus, RegistrationIsOncePerTypeAndTheKeyLivesWithTheLastListener) {
  Listener a("a");
  EventManager::AddListener<Ping>(&a);
  EventManager::AddListener<Ping>(&a);
  // Added twice but called once, and the single removal below is enough to empty the list.
  EventManager::TriggerEvent(Ping{1});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:ping1"}));

  EventManager::RemoveListener<Ping>(&a);
  EXPECT_FALSE(EventManager::HasListeners<Ping>());

  // Removing what is not there, or from a type never used, changes nothing and reports nothing.
  Listener b("b");
  EventManager::AddListener<Ping>(&b);
  EventManager::RemoveListener<Ping>(&a);
  EventManager::RemoveListener<Pong>(&a);
  EXPECT_EQ(EventManager::ListenerCount<Ping>(), 1u);
  EXPECT_FALSE(EventManager::HasListeners<Pong>());
  EventManager::TriggerEvent(Pong{});  // no listener: nothing happens
  EventManager::RemoveListener<Ping>(&b);
}

TEST_F(EventBus, EachRecordReachesOnlyTheMatchingOnEventInOrderOfRegistration) {
  Listener a("a"), b("b");
  // Registered against the order of creation, so the expected log shows that registration alone
  // decides who comes first.
  Tool::EventStartListening<Ping>(&b);
  Tool::EventStartListening<Ping>(&a);
  Tool::EventStartListening<Pong>(&a);
  EventManager::TriggerEvent(Ping{7});
  EventManager::TriggerEvent(Pong{});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:ping7", "a:ping7", "a:pong"}));
  Tool::EventRegister::EventStopListening<Ping>(&b);
  Tool::EventRegister::EventStopListening<Ping>(&a);
  Tool::EventRegister::EventStopListening<Pong>(&a);
  EXPECT_FALSE(EventManager::HasListeners<Ping>());
  EXPECT_FALSE(EventManager::HasListeners<Pong>());
}

TEST_F(EventBus, DispatchWalksTheLiveList) {
  struct Case {
    const char* what;
    std::function<void(Listener&, Listener&, Listener&, Listener&)> arrange;  // acts during a's call
    std::vector<std::string> first, second;
  };
  // The walk goes by index over the current list. When a at index 0 removes itself, b moves into 0
  // and the walk continues at 1 with c, so b misses this record. An added d extends the list to
  // index 3 and is reached; with c removed, the list ends after b.
  const std::vector<Case> cases = {
      {"self-removal skips the next one, for that dispatch only",
       [](Listener& a, Listener&, Listener&, Listener&) {
         a.onPing = [&a] { EventManager::RemoveListener<Ping>(&a); };
       },
       {"a:ping1", "c:ping1"},
       {"b:ping2", "c:ping2"}},
      {"a listener added during dispatch is called in it",
       [](Listener& a, Listener&, Listener&, Listener& d) {
         a.onPing = [&a, &d] {
           EventManager::AddListener<Ping>(&d);
           a.onPing = nullptr;
         };
       },
       {"a:ping1", "b:ping1", "c:ping1", "d:ping1"},
       {"a:ping2", "b:ping2", "c:ping2", "d:ping2"}},
      {"removing a later entry means it is not called",
       [](Listener& a, Listener&, Listener& c, Listener&) {
         a.onPing = [&c] { EventManager::RemoveListener<Ping>(&c); };
       },
       {"a:ping1", "b:ping1"},
       {"a:ping2", "b:ping2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetGameContext(nullptr);
    Listener a("a"), b("b"), cc("c"), d("d");
    // The fourth listener is left out here; only the case that adds it during dispatch brings it
    // in.
    for (Listener* l : {&a, &b, &cc}) EventManager::AddListener<Ping>(l);
    c.arrange(a, b, cc, d);
    g_calls.clear();
    EventManager::TriggerEvent(Ping{1});
    EXPECT_EQ(g_calls, c.first);
    g_calls.clear();
    // The second record shows the list as the first dispatch left it, with nobody skipped.
    EventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(g_calls, c.second);
    // Empties the bus before this round's listeners go out of scope.
    SetGameContext(nullptr);
  }
}

TEST_F(EventBus, DroppingTheKeyMidDispatchEndsTheWalk) {
  Listener a("a"), late("late");
  // The only listener leaves and a new one arrives under a fresh key: not part of this walk.
  a.onPing = [&] {
    // Removing the last listener drops the whole key, so the next line starts a new list. The walk
    // belongs to the old one and ends, although the new listener is registered and would get the
    // next record.
    EventManager::RemoveListener<Ping>(&a);
    EventManager::AddListener<Ping>(&late);
  };
  EventManager::AddListener<Ping>(&a);
  EventManager::TriggerEvent(Ping{1});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:ping1"}));
  EXPECT_EQ(EventManager::ListenerCount<Ping>(), 1u);
}

TEST_F(EventBus, NestedRecordsAreDeliveredAtOnceAndAThrowStopsTheDispatch) {
  Listener a("a"), b("b");
  // The inner record is delivered completely inside a's call and is not queued, so b gets its Pong
  // before the Ping that was sent first.
  a.onPing = [] { EventManager::TriggerEvent(Pong{}); };
  EventManager::AddListener<Ping>(&a);
  EventManager::AddListener<Ping>(&b);
  EventManager::AddListener<Pong>(&b);
  EventManager::TriggerEvent(Ping{1});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:ping1", "b:pong", "b:ping1"}));

  g_calls.clear();
  // The exception passes through TriggerEvent to the caller. Since a logs before it throws, its
  // entry is there, while b, next in the list, is not reached.
  a.onPing = [] { throw std::runtime_error("listener failed"); };
  EXPECT_THROW(EventManager::TriggerEvent(Ping{2}), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:ping2"}));
}

TEST_F(EventBus, GameRecordsCarryTheirFieldsInConstructorOrder) {
  // The duration comes first and the kind second.
  Events::VirusPropAddEvent prop(4.5f, VirusPropEnum::ShootCoin);
  EXPECT_EQ(prop.PropEnum, VirusPropEnum::ShootCoin);
  EXPECT_FLOAT_EQ(prop.Duration, 4.5f);
  Events::UIVirusAddTotalCoinEvent coin({1, 2}, true);
  EXPECT_EQ(coin.UiPos, engine::Vec2(1, 2));
  EXPECT_TRUE(coin.IsPositive);
}

}  // namespace
