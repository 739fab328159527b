/*
 * Checks how the ship answers drags and arrow keys, how it is held inside its rectangle, which
 * bonuses its update pays, and how a separate direction pad moves an object. Injected pointer and
 * key events take effect on a later world step, so a test steps before it reads a position.
 * SetPlayerState comes before the input, because it grants control and also clears held keys and
 * any slow-down. Where the timing itself matters, tests call OnUpdate directly with a chosen
 * interval instead of stepping whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/context.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "player/anjian_manager.h"
#include "save/player_data_manager.h"
#include "tests/player/player_world.h"
#include "ui/ui_main_panel.h"

namespace splitfire::testing {
namespace {

using engine::PointerPhase;

// The world's own frame length, so expected key distances use the same step as the simulation.
constexpr float kDt = static_cast<float>(TestWorld::kFrameSeconds);

// A slow-down takes only the keys' speed: a drag follows the finger as fast when slowed.
TEST(ShipDrag, ADragThatStartsOnTheShipMovesItTheSameFrameSlowedOrNot) {
  for (bool slowed : {false, true}) {
    SCOPED_TRACE(slowed ? "slowed" : "not slowed");
    PlayerWorld w;
    w.ship->SetPlayerState(true, true);
    if (slowed) {
      w.Move().Decelerate();
      w.step(10);
      // Asserted before the drag, so the slowed pass cannot succeed at full speed by accident.
      ASSERT_FLOAT_EQ(w.Move()._multiplier, 0.4f);
    }
    const engine::Vec3 start = w.ShipPos();
    // The grab offset is not kept: the ship's centre heads for the finger itself, which is why a
    // press 0.3 to the side already moves it 0.15.
    w.Pointer(PointerPhase::Down, start.xy() + engine::Vec2{0.3f, 0.2f});  // on the ship, off its centre
    w.step();
    EXPECT_TRUE(w.Move()._isTouchOn);
    // The ship follows the finger, half the way in a frame of 1/60 s (30 x 1/60), from the
    // frame of the press on.
    const engine::Vec3 p1 = w.ShipPos();
    EXPECT_NEAR(p1.x, start.x + 0.15f, 1e-4f);
    EXPECT_NEAR(p1.y, start.y + 0.1f, 1e-4f);

    const engine::Vec2 target{2, -3};
    w.Pointer(PointerPhase::Move, target);
    w.step();
    // Half of what is left is covered again: from x 0.15 towards 2 the gap is 1.85, so this frame
    // adds 0.925.
    EXPECT_NEAR(w.ShipPos().x, p1.x + (target.x - p1.x) * 0.5f, 1e-3f);
    EXPECT_NEAR(w.ShipPos().y, p1.y + (target.y - p1.y) * 0.5f, 1e-3f);
    // Twenty more halvings shrink the remaining 0.925 to about a millionth, far inside the
    // tolerance below.
    w.step(20);
    EXPECT_NEAR(w.ShipPos().x, target.x, 1e-3f);
    EXPECT_NEAR(w.ShipPos().y, target.y, 1e-3f);

    w.Pointer(PointerPhase::Up, target);
    w.step();
    EXPECT_FALSE(w.Move()._isTouchOn);
    // A move with no new press, to show that the release ended the drag.
    w.Pointer(PointerPhase::Move, {-2, 0});
    w.step(5);
    EXPECT_NEAR(w.ShipPos().x, target.x, 1e-3f) << "released: no more following";
  }
}

TEST(ShipDrag, StaysInsideItsRectangle) {
  struct Case {
    engine::Vec2 target;
    float x, y;
  };
  // Each target lies beyond one edge of the area x -4.8 to 4.8, y -8 to 9, and only that axis is
  // cut: (0, 10.4) ends at (0, 9).
  for (Case c : {Case{{5.3f, -5}, 4.8f, -5}, Case{{-5.3f, -5}, -4.8f, -5}, Case{{0, 10.4f}, 0, 9},
                 Case{{0, -8.5f}, 0, -8}}) {
    PlayerWorld w;
    w.ship->SetPlayerState(true, true);
    w.Pointer(PointerPhase::Down, PlayerWorld::kStart.xy());
    w.step();
    w.Pointer(PointerPhase::Move, c.target);
    // The ship closes in by halves, so it needs several frames to reach the edge; it must then
    // rest exactly on it.
    w.step(60);
    EXPECT_FLOAT_EQ(w.ShipPos().x, c.x) << c.target.x << "," << c.target.y;
    EXPECT_FLOAT_EQ(w.ShipPos().y, c.y) << c.target.x << "," << c.target.y;
    EXPECT_FLOAT_EQ(w.ShipPos().z, 0);
  }
}

TEST(ShipDrag, AFingertipAtTheHullsEdgeGrabsIt) {
  struct Case {
    float dx;
    bool grabs;
  };
  // 0.8 from the centre grabs on either side and 0.95 misses, so the sideways reach ends somewhere
  // between.
  for (Case c : {Case{0.8f, true}, Case{-0.8f, true}, Case{0.95f, false}}) {
    PlayerWorld w;
    w.ship->SetPlayerState(true, true);
    w.Pointer(PointerPhase::Down, PlayerWorld::kStart.xy() + engine::Vec2{c.dx, 0});
    w.step();
    EXPECT_EQ(w.Move()._isTouchOn, c.grabs) << c.dx;
  }
}

TEST(ShipDrag, APressBesideTheShipNeverMovesIt) {
  PlayerWorld w;
  w.ship->SetPlayerState(true, true);
  // Whether a drag begins is decided at the press; passing over the ship later with the finger
  // still down must not start one.
  w.Pointer(PointerPhase::Down, {3, 2});
  w.step();
  // The finger then passes over the ship and beyond.
  w.Pointer(PointerPhase::Move, PlayerWorld::kStart.xy());
  w.step();
  w.Pointer(PointerPhase::Move, {-3, -2});
  w.step(10);
  EXPECT_EQ(w.ShipPos(), PlayerWorld::kStart);
}

TEST(ShipDrag, NothingWithoutControlOrWhenTheInterfaceHasThePointer) {
  {
    PlayerWorld w;
    // The second argument withholds control, and the same press and drag that would otherwise move
    // the ship must leave it in place.
    w.ship->SetPlayerState(true, false);
    w.Pointer(PointerPhase::Down, PlayerWorld::kStart.xy());
    w.step();
    w.Pointer(PointerPhase::Move, {2, 0});
    w.step(10);
    EXPECT_EQ(w.ShipPos(), PlayerWorld::kStart);
  }
  {
    PlayerWorld w;
    w.ship->SetPlayerState(true, true);
    // Stands in for the interface: right after input is read, the pointer is marked as taken for
    // as long as it is held, so the ship must ignore a press that lands on it.
    w.context().add_phase_hook(engine::FramePhase::AfterInput, [&] {
      w.context().input().set_pointer_taken(w.context().input().pointer_held());
    });
    w.Pointer(PointerPhase::Down, PlayerWorld::kStart.xy());
    w.step();
    w.Pointer(PointerPhase::Move, {2, 0});
    w.step(10);
    EXPECT_EQ(w.ShipPos(), PlayerWorld::kStart);
  }
}

// Counts the arrow-key records on the bus.
class KeyRecords : public Tool::IEventListener<FirstByteClick2DownEvent>,
                   public Tool::IEventListener<FirstByteClick2UpEvent> {
 public:
  KeyRecords() {
    Tool::EventManager::AddListener<FirstByteClick2DownEvent>(this);
    Tool::EventManager::AddListener<FirstByteClick2UpEvent>(this);
  }
  // The bus was handed this object's address, so both registrations have to be undone before it
  // goes away.
  ~KeyRecords() override {
    Tool::EventManager::RemoveListener<FirstByteClick2DownEvent>(this);
    Tool::EventManager::RemoveListener<FirstByteClick2UpEvent>(this);
  }
  void OnEvent(FirstByteClick2DownEvent) override { ++downs; }
  void OnEvent(FirstByteClick2UpEvent) override { ++ups; }
  int downs = 0, ups = 0;
};

TEST(ShipKeys, ArrowKeysMoveTheShipThroughTheirRecords) {
  PlayerWorld w;
  KeyRecords records;
  w.ship->SetPlayerState(true, true);
  VirusPlayerMove& m = w.Move();
  w.Key(engine::Key::Right, true);
  w.step(10);
  // Ten held frames give one record: it is sent when the key changes, not on every frame.
  EXPECT_EQ(records.downs, 1);
  EXPECT_NEAR(w.ShipPos().x, 10 * m.xmoveSpeed * kDt, 1e-4f);
  // MoveDirection holds one frame's displacement, speed times frame time, not a unit vector.
  EXPECT_NEAR(m.MoveDirection.x, m.xmoveSpeed * kDt, 1e-5f);
  w.Key(engine::Key::Right, false);
  w.step(5);
  EXPECT_EQ(records.ups, 1);
  const float x = w.ShipPos().x;
  EXPECT_NEAR(x, 10 * m.xmoveSpeed * kDt, 1e-4f) << "released: it stops";

  // Up and left together move diagonally; the last direction is kept once the ship stops.
  w.Key(engine::Key::Up, true);
  w.Key(engine::Key::Left, true);
  w.step();
  // Each axis moves at its full speed; the diagonal is not scaled down.
  EXPECT_NEAR(w.ShipPos().x, x - m.xmoveSpeed * kDt, 1e-4f);
  EXPECT_NEAR(w.ShipPos().y, -5 + m.ymoveSpeed * kDt, 1e-4f);
  // Left is still held, so the two cancel and x stays where the previous frame left it while up
  // goes on moving the ship.
  w.Key(engine::Key::Right, true);  // right cancels left
  w.step();
  EXPECT_NEAR(w.ShipPos().x, x - m.xmoveSpeed * kDt, 1e-4f);
  // With up released and left and right cancelling, nothing moves, so MoveDirection must still
  // hold the last upward step.
  w.Key(engine::Key::Up, false);
  w.step();
  EXPECT_NEAR(m.MoveDirection.y, m.ymoveSpeed * kDt, 1e-4f) << "no movement keeps the last direction";
}

TEST(ShipKeys, HoldingAgainstTheEdgeEndsExactlyOnIt) {
  PlayerWorld w;
  w.ship->SetPlayerState(true, true);
  // Only 0.01 short of the edge, so one frame's step has to be cut to land on 4.8.
  w.Ship().transform().set_position({4.79f, 0, 0});
  w.Key(engine::Key::Right, true);
  w.step();
  EXPECT_FLOAT_EQ(w.ShipPos().x, 4.8f);
}

TEST(ShipKeys, ASlowDownTakesKeySpeedTo40PercentAndBack) {
  PlayerWorld w;
  w.ship->SetPlayerState(true, true);
  VirusPlayerMove& m = w.Move();
  m.Decelerate();
  // Small direct updates keep the interval exact: 4 x 0.015 s is enough for the multiplier to
  // arrive at 0.4.
  for (int i = 0; i < 4; ++i) m.OnUpdate(0.015f);  // 0.06 s
  EXPECT_FLOAT_EQ(m._multiplier, 0.4f);
  const float x0 = w.ShipPos().x;
  // The held-key flag is set directly, leaving out the key event, so only the multiplier's effect
  // on distance is measured.
  m._isRight = true;
  m.OnUpdate(0.01f);
  EXPECT_NEAR(w.ShipPos().x - x0, 0.4f * m.xmoveSpeed * 0.01f, 1e-5f);
  m._isRight = false;
  m.Recover();
  for (int i = 0; i < 4; ++i) m.OnUpdate(0.015f);
  EXPECT_FLOAT_EQ(m._multiplier, 1.0f);
  // A change of state resets held keys and the slow-down.
  m.Decelerate();
  m._isLeft = true;
  // Called in the middle of a slow-down with a key held; without the reset the ship would drift on
  // slowly in its new state.
  w.ship->SetPlayerState(false, true);
  EXPECT_FALSE(m._isSlowDown);
  EXPECT_FALSE(m._isLeft);
  EXPECT_FLOAT_EQ(m._multiplier, 1);
}

TEST(ShipBonuses, IncomeOncePerSecondUnderControlEnergyWithout) {
  PlayerWorld w;
  w.ship->SetPlayerState(true, true);
  VirusPlayerMove& m = w.Move();
  PlayerDataManager::Instance().Data.isOpenJrMohe = true;
  struct Case {
    int coins, added;
  };
  // 49 coins earn nothing and 150 earn 3, as one coin per full 50 would give.
  for (Case c : {Case{49, 0}, Case{150, 3}}) {
    VirusGameDataAdapter::ResetLevelCoin();
    VirusGameDataAdapter::AddLevelCoin(c.coins);
    // An empty timer makes the next update pay at once; the payment sets it back to 1, a second
    // until the next.
    m.jinr = 0;
    m.OnUpdate(0.1f);
    EXPECT_EQ(VirusGameDataAdapter::GetCurLevelCoin(), c.coins + c.added) << c.coins;
    EXPECT_FLOAT_EQ(m.jinr, 1);
  }

  PlayerDataManager::Instance().Data.isOpenFn = true;
  // Losing control switches the update from income to energy; the second flag opens that bonus.
  m.IsControl = false;
  auto& hud = w.scene().create("Hud").add_component<UIMainPanel>();
  // Starts just under full: the limit is tested before adding, so 0.95 may go to 1.05, but from
  // there a second payment is refused.
  hud.nenglzhi = 0.95f;
  m.fn = 0;
  m.OnUpdate(0.1f);
  EXPECT_FLOAT_EQ(hud.nenglzhi, 1.05f) << "the HUD's energy";
  m.fn = 0;
  m.OnUpdate(0.1f);
  EXPECT_FLOAT_EQ(hud.nenglzhi, 1.05f) << "full: nothing more";
}

}  // namespace
}  // namespace splitfire::testing

namespace splitfire::testing {
namespace {

// Ten physics steps carry the object one unit, 0.1 a step, and diagonals get the full step on both
// axes.
TEST(DirectionPad, MovesItsObjectAStepPerPhysicsStepWhileHeld) {
  struct Case {
    // A pointer to member lets the eight press methods share one test body.
    void (AnjianManager::*press)();
    float x, y;
  };
  const Case cases[] = {{&AnjianManager::left, -1, 0},    {&AnjianManager::right, 1, 0},
                        {&AnjianManager::top, 0, 1},      {&AnjianManager::bottom, 0, -1},
                        {&AnjianManager::youshang, 1, 1}, {&AnjianManager::zuoshang, -1, 1},
                        {&AnjianManager::youxia, 1, -1},  {&AnjianManager::zuoxia, -1, -1}};
  for (const Case& c : cases) {
    TestWorld w;
    engine::GameObject& moved = w.scene().create("Moved");
    // The starting z of 3 shows that moving also puts the object on z 0.
    moved.transform().set_position({0, 0, 3});
    auto& pad = w.scene().create("Pad").add_component<AnjianManager>();
    pad.tran = &moved.transform();
    (pad.*c.press)();
    w.step_seconds(0.2);  // ten physics steps of 1/50 s
    EXPECT_NEAR(moved.transform().position().x, c.x, 1e-4f) << pad.leix;
    EXPECT_NEAR(moved.transform().position().y, c.y, 1e-4f) << pad.leix;
    EXPECT_FLOAT_EQ(moved.transform().position().z, 0);
    // Ends the hold; the further frames must not add to the distance.
    pad.guanbiChangan();
    w.step(10);
    EXPECT_NEAR(moved.transform().position().x, c.x, 1e-4f) << "released: " << pad.leix;
  }
}

TEST(DirectionPad, HoldingWithoutADirectionMovesNothing) {
  TestWorld w;
  engine::GameObject& moved = w.scene().create("Moved");
  auto& pad = w.scene().create("Pad").add_component<AnjianManager>();
  pad.tran = &moved.transform();
  // Starts a hold without choosing a direction, so the updates run with nothing to add.
  pad.dakaiChangan();
  w.step(30);
  EXPECT_EQ(moved.transform().position(), (engine::Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace splitfire::testing
