// Drops in the playfield: the drift and its bounces, the pick-up only under control, what an
// energy block gives, the power-up objects' blink-out and their clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/virus_tool.h"
#include "engine/sprite.h"
#include "foundation/timer_manager.h"
#include "props/prop_effect.h"
#include "props/prop_stats.h"
#include "props/scene_prop_mrg.h"
#include "props/virus_base_prop.h"
#include "tests/props/props_world.h"
#include "tests/support/sound_log.h"

namespace {

using splitfire::VirusTool;
using splitfire::testing::PropsWorld;

// Lays blocks and power-up objects in the playfield and follows them until they bounce, leave, are
// collected or blink out. Drift is tested by whole world frames or by calling the mover's Step
// directly with a chosen time. Pick-ups happen by placing a drop on the ship and stepping the
// world, so they depend on the ship being under control. Energy blocks are looked up by id because
// they vanish from the scene, while power-up objects go back to a pool and off the scene list.
constexpr engine::Vec3 kFarFromShip{3, 4, 0};

TEST(Drift, AStraightUpBlockTurnsAtTheCeilingAndLeavesThroughTheFloor) {
  PropsWorld w;
  engine::GameObject& block = w.Block(kFarFromShip, {0, 1, 0});
  const float radius = block.get_component<VirusPropMove>()->_radius;
  // Copied while the block exists; once it leaves through the floor the reference is dead and only
  // the id may be used.
  const auto id = block.id();
  float top = -100;
  bool lost = false;
  // At most 1200 frames, twenty seconds at 60 frames a second, so a block that never leaves fails
  // the test instead of hanging it.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    w.step();
    engine::GameObject* alive = w.scene().find(id);
    if (!alive) {
      lost = true;
      break;
    }
    top = std::max(top, alive->transform().position().y);
    EXPECT_FLOAT_EQ(alive->transform().position().x, kFarFromShip.x) << "straight up and down";
  }
  EXPECT_TRUE(lost) << "nothing stops it at the floor";
  // The highest centre is one radius below the ceiling, so the edge touches it and never passes.
  EXPECT_FLOAT_EQ(top, VirusTool::TopY - radius);
}

TEST(Drift, SideWallsTurnTheBlockBackAndKeepTheOtherAxisMoving) {
  struct Case {
    engine::Vec3 at, dir;
    float wall_x;
    float dir_x_sign;
  };
  for (const Case& c : {Case{{-5.0f, 0, 0}, {-0.6f, 0.8f, 0}, VirusTool::LeftX, 1},
                        Case{{5.0f, 0, 0}, {0.6f, 0.8f, 0}, VirusTool::RightX, -1}}) {
    PropsWorld w;
    auto& move = *w.Block(c.at, c.dir).get_component<VirusPropMove>();
    const float y = c.at.y;
    // One large step of half a second carries the block past the wall, which shows that it is put
    // back at the wall as well as turned.
    ASSERT_TRUE(move.Step(0.5f));
    engine::Vec3 p = move.transform().position();
    // One radius inside the wall: LeftX plus the radius on the left, RightX minus it on the right.
    EXPECT_FLOAT_EQ(p.x, c.wall_x + c.dir_x_sign * move._radius);
    EXPECT_GT(p.y, y);
    EXPECT_EQ(move._moveDir.x > 0 ? 1.0f : -1.0f, c.dir_x_sign);
  }
  // In a top corner the ceiling still turns it down: straight up along a wall it would
  // otherwise rise for ever.
  PropsWorld w;
  // Starts beside the right wall and 0.3 below the ceiling, so both limits can apply in the same
  // step.
  auto& move = *w.Block({5.2f, VirusTool::TopY - 0.3f, 0}, {0, 1, 0}).get_component<VirusPropMove>();
  for (int i = 0; i < 120; ++i) move.Step(1.0f / 60);
  EXPECT_LE(move.transform().position().y, VirusTool::TopY - move._radius);
  EXPECT_LT(move._moveDir.y, 0);
}

TEST(PickUp, NothingIsCollectedWithoutControlAndABlockIsCollectedOnceWithIt) {
  PropsWorld w;
  SoundLog sounds(w);
  w.ship->SetPlayerState(false, false);  // the title or the settlement
  engine::GameObject& idle = w.Block(w.ShipPos());
  w.step(3);
  EXPECT_NE(w.scene().find(idle.id()), nullptr);
  EXPECT_EQ(PropStats::pickups, 0);
  EXPECT_FLOAT_EQ(w.hud->nenglzhi, 0);

  w.ship->SetPlayerState(true, true);
  engine::GameObject& block = w.Block(w.ShipPos());
  const auto id = block.id();
  w.step(3);
  EXPECT_EQ(w.scene().find(id), nullptr);
  // The block laid earlier was on the ship too, yet the totals are those of a single block:
  // control coming back does not collect it late.
  EXPECT_EQ(PropStats::pickups, 1);
  EXPECT_FLOAT_EQ(w.hud->nenglzhi, 0.2f);
  EXPECT_EQ(w.experience->lvJyanzhi, 1);
  EXPECT_EQ(sounds.Names(), std::vector<std::string>{"Prop"});
  EXPECT_EQ(sounds.Plays(), 1u);
}

TEST(PickUp, FiveBlocksFillAnEmptyBarAndAFullCounterOpensTheChooser) {
  PropsWorld w;
  w.ship->SetPlayerState(true, true);
  for (int i = 0; i < 5; ++i) {
    w.Block(w.ShipPos());
    w.step(2);
  }
  // Each block gives 0.2, so five make exactly a full bar.
  EXPECT_FLOAT_EQ(w.hud->nenglzhi, 1);
  EXPECT_TRUE(w.hud->isJc) << "the full-power period started";
  EXPECT_EQ(PropStats::pickups, 5);

  // The counter is set to its limit by hand, so the next block alone has to open the chooser.
  w.experience->lvJyanzhi = w.experience->maxJyanzhi;
  w.Block(w.ShipPos());
  w.step(2);
  EXPECT_EQ(w.chooserOpened, 1);
  EXPECT_FLOAT_EQ(w.hud->nenglzhi, 1) << "capped";
}

// A power-up object laid in the field by hand: no rule of the game places one.
engine::GameObject& LayProp(VirusPropEnum kind, engine::Vec3 at) {
  engine::GameObject* prop = PropPools::Instance().Spawn(PropObjectName(kind));
  prop->transform().set_position(at);
  // Without a direction the object stays where it was laid, so the ship's contact or the blink
  // time is the only thing that can remove it.
  prop->get_component<VirusPropMove>()->_moveDir = {};
  // The scene list is what RemoveAll works through; an object left off it would not be cleared.
  ScenePropMrg::Instance().Add(prop);
  return *prop;
}

TEST(PickUp, PowerUpObjectsGrantTheirKindTheSpeedUpAlways30sAndTheRepulseNothing) {
  PropsWorld w;
  w.ship->SetPlayerState(true, true);
  const std::string active = PropObjectName(VirusPropEnum::Active);
  // Taken before one is drawn from the pool, so an equal count afterwards means it was given back.
  const int idle = PropPools::Instance().IdleCount(active);
  LayProp(VirusPropEnum::Active, w.ShipPos());
  LayProp(VirusPropEnum::ShootRepulse, w.ShipPos());
  LayProp(VirusPropEnum::Weaken, w.ShipPos());
  w.step(2);
  EXPECT_TRUE(ScenePropMrg::Instance()._propObjects.empty());
  EXPECT_EQ(PropPools::Instance().IdleCount(active), idle) << "back in its pool";
  auto& timers = TimerManager::Instance();
  ASSERT_TRUE(timers.HasTimer("Active"));
  EXPECT_FLOAT_EQ(timers.GetTimer("Active")->Duration, ActiveProp::kSeconds);
  EXPECT_TRUE(timers.HasTimer("Weaken"));
  // The repulse object is collected like the others, but it starts no timer and sets no flag.
  EXPECT_FALSE(timers.HasTimer("ShootRepulse"));
  EXPECT_FALSE(VirusPlayerDataAdapter::GetShootRepulse());
}

TEST(PropObjects, BlinkOutAfterFiveSteadySecondsAndAreClearedAtOnce) {
  PropsWorld w;
  engine::GameObject& prop = LayProp(VirusPropEnum::Big, kFarFromShip);
  auto& picture = *prop.get_component<PropEffect>()->propObj->get_component<engine::Sprite>();
  w.step_seconds(5);
  EXPECT_FLOAT_EQ(picture.color.a, 1);
  std::vector<float> alphas;
  // One second of frames after the five steady ones; the object is still out at six seconds and
  // gone by 7.1.
  for (int i = 0; i < 60; ++i) {
    w.step();
    alphas.push_back(picture.color.a);
  }
  // The comparison is exact, so some frame must show the dim value itself and not just something
  // near it.
  EXPECT_NE(std::find(alphas.begin(), alphas.end(), PropEffect::kDimAlpha), alphas.end());
  EXPECT_TRUE(prop.active_self()) << "still blinking";
  const std::string name = PropObjectName(VirusPropEnum::Big);
  // Read while the object is still out, so its return raises the count by one.
  const int idle = PropPools::Instance().IdleCount(name);
  w.step_seconds(1.1);
  EXPECT_FALSE(prop.active_self()) << "back in the pool";
  EXPECT_EQ(PropPools::Instance().IdleCount(name), idle + 1);
  EXPECT_TRUE(ScenePropMrg::Instance()._propObjects.empty()) << "and off the list";
  ScenePropMrg::Instance().RemoveAll();  // empty: nothing happens
  EXPECT_EQ(PropPools::Instance().IdleCount(name), idle + 1) << "not pooled twice";
  engine::GameObject& a = LayProp(VirusPropEnum::Big, kFarFromShip);
  engine::GameObject& b = LayProp(VirusPropEnum::ShootCoin, kFarFromShip);
  ScenePropMrg::Instance().RemoveAll();
  // Pooled objects are switched off, not destroyed, so these references can still be read.
  EXPECT_FALSE(a.active_self());
  EXPECT_FALSE(b.active_self());
  EXPECT_TRUE(ScenePropMrg::Instance()._propObjects.empty());
}

}  // namespace
