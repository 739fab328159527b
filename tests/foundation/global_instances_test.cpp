// The global-instance holders: Singleton finds or creates its component, NodeInstance creates
// on first use, and neither leaks a pointer from one game context into the next.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/mono.h"
#include "foundation/node_instance.h"
#include "foundation/singleton.h"
#include "foundation/timer_manager.h"
#include "foundation/tool_controler.h"
#include "tests/support/test_world.h"

namespace {

// Asks each holder for its instance inside a TestWorld and compares addresses, object names or
// owning scenes to learn which object came back. Gadget is a component reached through Singleton,
// Ledger is plain data made by NodeInstance, and Panel is a component that publishes itself
// through NodeInstanceMono. Tests about stale pointers close one world in an inner block before
// opening the next, because the holders are reached statically and could otherwise carry an object
// across. Tests that destroy an object step the world before looking at the result.
class Gadget : public Singleton<Gadget> {};

struct Ledger {
  int entries = 0;
};

class Panel : public NodeInstanceMono<Panel> {};

TEST(Singleton, WithoutAComponentItCreatesANamedHolder) {
  TestWorld world;
  Gadget& g = Gadget::Instance();
  EXPECT_EQ(g.game_object().name(), "[singleton]Gadget");
  EXPECT_EQ(&Gadget::Instance(), &g);
  EXPECT_EQ(TimerManager::Instance().game_object().name(), "[singleton]TimerManager");
}

TEST(Singleton, WithTwoComponentsItKeepsTheFirstAndDestroysTheOthersObject) {
  TestWorld world;
  Gadget& first = world.scene().create("first").add_component<Gadget>();
  engine::GameObject& second = world.scene().create("second");
  second.add_component<Gadget>();
  // The id is taken while the object is alive; the lookup below dooms it, so the reference must
  // not be used after the step.
  engine::ObjectId second_id = second.id();
  EXPECT_EQ(&Gadget::Instance(), &first);
  world.step();
  EXPECT_EQ(world.scene().find(second_id), nullptr);
}

TEST(Singleton, ADestroyedInstanceOrANewContextIsNeverReturned) {
  {
    TestWorld world;
    Gadget& g = world.scene().create("holder").add_component<Gadget>();
    EXPECT_EQ(&Gadget::Instance(), &g);
    world.scene().destroy(g.game_object());
    world.step();
    EXPECT_EQ(Gadget::Instance().game_object().name(), "[singleton]Gadget");
  }
  TestWorld next;
  // HasInstance has to be asked first, since Instance would create a holder and hide a leftover
  // pointer.
  EXPECT_FALSE(Gadget::HasInstance());
  EXPECT_EQ(&Gadget::Instance().game_object().scene(), &next.scene());
}

TEST(NodeInstance, CreatesOnFirstUseAndStartsOverWithAFreshContext) {
  {
    TestWorld world;
    EXPECT_FALSE(NodeInstance<Ledger>::HasInstance());
    NodeInstance<Ledger>::Instance().entries = 3;
    EXPECT_EQ(NodeInstance<Ledger>::Instance().entries, 3);
  }
  TestWorld next;
  EXPECT_EQ(NodeInstance<Ledger>::Instance().entries, 0);
}

TEST(NodeInstanceMono, PublishesOnCreationAndNeverCreates) {
  TestWorld world;
  EXPECT_EQ(Panel::Instance(), nullptr);
  Panel& p = world.scene().create("panel").add_component<Panel>();
  EXPECT_EQ(Panel::Instance(), &p);
  EXPECT_EQ(&p.ThisTransform(), &p.game_object().transform());
  world.scene().destroy(p.game_object());
  world.step();
  EXPECT_EQ(Panel::Instance(), nullptr);
}

TEST(ToolControler, GetInstanceUsesTheScriptObjectOrANewOne) {
  {
    TestWorld world;
    // Script has no ToolControler yet, so GetInstance has to add one to it; the second world has
    // no such object and gets a new one.
    engine::GameObject& script = world.scene().create("Script");
    ToolControler& t = ToolControler::GetInstance();
    EXPECT_EQ(&t.game_object(), &script);
    EXPECT_EQ(&ToolControler::GetInstance(), &t);
  }
  TestWorld next;
  EXPECT_EQ(ToolControler::instance, nullptr);
  ToolControler& t = ToolControler::GetInstance();
  EXPECT_EQ(&t.game_object().scene(), &next.scene());
}

}  // namespace
