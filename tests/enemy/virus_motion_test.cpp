// Virus motion (edges, bottom wrap, speed-up, paralysis, steering) and the turn of two viruses
// whose trigger bodies touch, on real physics contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/layers.h"
#include "enemy/virus_collision.h"
#include "engine/physics.h"
#include "enemy/virus_tool.h"
#include "tests/enemy/virus_world.h"

namespace splitfire::testing {
namespace {

// One frame at 60 per second. At speed 3 a virus covers 3/60 = 0.05 units in it, and the margins
// in the edge cases are chosen around that length.
constexpr float kDt = 1.0f / 60.0f;

// A virus of split level 3 (scale 1.1): radius 0.55.
VirusMove& MovingVirus(VirusWorld& w, engine::Vec3 at, engine::Vec3 dir, float speed = 3) {
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 100, 3, speed, dir), at);
  return *v.VirusMove();
}

TEST(VirusMotion, EdgesReflectAndTheBottomWrapsToTheTop) {
  VirusWorld w;
  // The distance from an edge at which the body touches it, 0.55 at this level. It comes from the
  // scale table, so the cases follow if the table changes.
  const float r = 0.5f * VirusTool::GetScaleByLevel(3);
  struct Case {
    const char* what;
    engine::Vec3 at, dir;
    engine::Vec3 place;  // expected position after one step
    float dirX, dirY;    // expected direction signs (0: unchanged)
  };
  // Starting 0.01 short of contact, a full step of 0.05 overshoots by 0.04. The expected place is
  // the contact point itself, so the virus is clamped there and not mirrored back by the
  // overshoot. The last case starts beyond the ceiling and must simply fall in, with neither clamp
  // nor flip.
  const Case cases[] = {
      {"right edge", {VirusTool::RightX - r - 0.01f, 0, 0}, {1, 0, 0}, {VirusTool::RightX - r, 0, 0}, -1, 0},
      {"left edge", {VirusTool::LeftX + r + 0.01f, 0, 0}, {-1, 0, 0}, {VirusTool::LeftX + r, 0, 0}, 1, 0},
      {"top, moving up", {0, VirusTool::TopY - r - 0.01f, 0}, {0, 1, 0}, {0, VirusTool::TopY - r, 0}, 0, -1},
      // Straight up along a wall: the wall's bounce must not skip the ceiling.
      {"right edge and top, moving up",
       {VirusTool::RightX - r, VirusTool::TopY - r - 0.01f, 0},
       {0, 1, 0},
       {VirusTool::RightX - r, VirusTool::TopY - r, 0},
       0,
       -1},
      {"left edge and top, moving up and left",
       {VirusTool::LeftX + r + 0.01f, VirusTool::TopY - r - 0.01f, 0},
       {-0.6f, 0.8f, 0},
       {VirusTool::LeftX + r, VirusTool::TopY - r, 0},
       1,
       -1},
      {"above the top, moving down",
       {0, VirusTool::TopY + 1, 0},
       {0, -1, 0},
       {0, VirusTool::TopY + 1 - 3 * kDt, 0},
       0,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirusMove& m = MovingVirus(w, c.at, c.dir);
    m.Step(kDt);
    const engine::Vec3 p = m.game_object().transform().position();
    EXPECT_NEAR(p.x, c.place.x, 1e-4f);
    EXPECT_NEAR(p.y, c.place.y, 1e-4f);
    // A zero skips the comparison, because signbit tells 0 from -0 and would make the sign of a
    // still axis matter.
    if (c.dirX) {
      EXPECT_EQ(std::signbit(m.MoveDirection().x), c.dirX < 0);
    }
    if (c.dirY) {
      EXPECT_EQ(std::signbit(m.MoveDirection().y), c.dirY < 0);
    }
    // The cases share one world and each leaves its virus in it, so this one is switched off
    // before the next is spawned.
    m.IsUpdate = false;
  }

  // The design's own example: x = 5.0, radius 0.5, moving right.
  BaseVirus& small = w.Spawn("NormalVirus", Data(8, 100, 0, 3, {1, 0, 0}), {5.0f, 0, 0});
  // Overrides the level 0 scale to get radius 0.5. The expected 4.9 therefore holds only if the
  // step reads the current scale and not the level.
  small.game_object().transform().set_local_scale({1, 1, 1});
  small.VirusMove()->Step(kDt);
  EXPECT_NEAR(small.Position().x, 4.9f, 1e-4f);
  // The second step shows that the direction was reversed too; a clamp alone would leave the virus
  // at 4.9.
  small.VirusMove()->Step(kDt);
  EXPECT_LT(small.Position().x, 4.9f);
  small.VirusMove()->IsUpdate = false;

  // Falls 0.8 * 0.05 = 0.04 from 0.01 above the wrap height, so it ends 0.03 past it, with its
  // whole body below the bottom. The wrap replaces y alone: x still advances by 0.03 and the
  // direction is kept.
  VirusMove& falling = MovingVirus(w, {1.5f, VirusTool::BottomY - r + 0.01f, 0}, {0.6f, -0.8f, 0});
  falling.Step(kDt);
  const engine::Vec3 p = falling.game_object().transform().position();
  EXPECT_NEAR(p.y, VirusTool::TopY + falling.BorderRadius, 1e-4f);
  EXPECT_NEAR(p.x, 1.5f + 0.6f * 3 * kDt, 1e-4f);
  EXPECT_NEAR(falling.MoveDirection().y, -0.8f, 1e-6f);
}

TEST(VirusMotion, SpeedUpReplacesAndParalysisHalvesAtMost) {
  VirusWorld w;
  VirusMove& m = MovingVirus(w, {0, 0, 0}, {0, 1, 0}, 4);
  m.SpeedUp(2);
  m.SpeedUp(1.5f);
  // The second factor replaces the first: 4 * 1.5 = 6, where stacking would give 4 * 2 * 1.5 = 12.
  EXPECT_FLOAT_EQ(m.Speed(), 6.0f);
  m.SpeedUp(1);
  m.Palsy();
  float lowest = m.Speed();
  // The slowdown is temporary, so the minimum is tracked on each frame. Half of 4 is the floor.
  for (int i = 0; i < 60 * 3; ++i) {
    m.Step(kDt);
    lowest = std::min(lowest, m.Speed());
    // Put back at the centre each frame so that no edge is reached during the three seconds.
    m.game_object().transform().set_position({0, 0, 0});
  }
  EXPECT_NEAR(lowest, 2.0f, 1e-3f);
  for (int i = 0; i < 40; ++i) m.Step(kDt);
  EXPECT_NEAR(m.Speed(), 4.0f, 1e-3f);
}

TEST(VirusMotion, TrackingTurnsTowardsTheShip) {
  VirusWorld w;
  engine::GameObject& ship = w.AddShip({4, 0, 0});
  // Almost no speed, so the virus stays at the origin and the direction to the ship remains (1,
  // 0).
  VirusMove& m = MovingVirus(w, {0, 0, 0}, {0, 1, 0}, 0.001f);
  m.IsTracking = true;
  m.Step(kDt);
  const engine::Vec3 d = m.MoveDirection();
  EXPECT_NEAR(d.x, 1 / std::sqrt(82.0f), 1e-4f);  // normalise(9 up + right)
  // With the ship inactive there is no target, and the last heading must be kept.
  ship.set_active(false);
  m.Step(kDt);
  EXPECT_NEAR(m.MoveDirection().x, d.x, 1e-6f);
}

TEST(VirusCollision, TouchingVirusesPushApartOnTheirTriggerContact) {
  VirusWorld w;
  // Inside the playfield, overlapping, flying straight at each other.
  BaseVirus& a = w.Spawn("NormalVirus", Data(8, 100, 2, 1, {1, 0, 0}), {-0.3f, 0, 0});
  BaseVirus& b = w.Spawn("NormalVirus", Data(8, 100, 2, 1, {-1, 0, 0}), {0.3f, 0, 0});
  // A whole world frame, since the contact has to come from physics and not from a direct call.
  w.step();
  EXPECT_LT(a.VirusMove()->MoveDirection().x, 0);  // both turned away from the other
  EXPECT_GT(b.VirusMove()->MoveDirection().x, 0);
  // dir + 2n = (1,0) + 2(-1,0) = (-1,0): horizontal, so turned 10° counter-clockwise.
  EXPECT_NEAR(a.VirusMove()->MoveDirection().y, -std::sin(10 * engine::kDegToRad), 1e-3f);
  // The mirror case: (-1,0) + 2(1,0) = (1,0), and the same counter-clockwise turn now lifts y to
  // about 0.174.
  EXPECT_NEAR(b.VirusMove()->MoveDirection().y, std::sin(10 * engine::kDegToRad), 1e-3f);
}

TEST(VirusCollision, NotBeforeTheVirusHasEnteredThePlayfield) {
  VirusWorld w;
  // The centres are already below the top line, but the bodies still stick out above it. At speed
  // 0 they stay there, overlapping side by side, so a push would show in x.
  const float y = VirusTool::TopY - 0.1f;
  BaseVirus& a = w.Spawn("NormalVirus", Data(8, 100, 2, 0, {0, -1, 0}), {-0.2f, y, 0});
  BaseVirus& b = w.Spawn("NormalVirus", Data(8, 100, 2, 0, {0, -1, 0}), {0.2f, y, 0});
  w.step();
  EXPECT_FLOAT_EQ(a.VirusMove()->MoveDirection().x, 0);
  EXPECT_FLOAT_EQ(b.VirusMove()->MoveDirection().x, 0);
}

TEST(VirusCollision, CollisionVirusWeighsTheOthersSize) {
  VirusWorld w;
  struct Case {
    int own, other;
    engine::Vec3 expected;  // this virus at the origin, the other at (1, 0), moving up
  };
  // Scales (-0.5, 1) to unit length. The normal n points from the other virus to this one, here
  // (-1, 0), so the smaller case is (0,1) + 0.5n and the equal one (0,1) + 2n = (-2, 1) before
  // normalising.
  const float h = 1 / std::sqrt(1.25f);
  const Case cases[] = {
      {1, 3, {0, -1, 0}},                                      // bigger: plain recoil
      {3, 1, {-0.5f * h, h, 0}},                               // smaller: + 0.5 n
      {2, 2, {-2 / std::sqrt(5.0f), 1 / std::sqrt(5.0f), 0}},  // equal: + 2 n
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    BaseVirus& v = w.Spawn("CollisionVirus", Data(8, 100, c.own, 0, {0, 1, 0}), {0, 0, 0});
    auto* collision = v.game_object().get_component<VirusCollision>();
    // Called directly with the other's position and split level, so no second virus or contact is
    // needed.
    collision->Collide({1, 0, 0}, c.other);
    const engine::Vec3 d = v.VirusMove()->MoveDirection();
    EXPECT_NEAR(d.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(d.y, c.expected.y, 1e-4f);
    // Clears the origin before the next case spawns there.
    v.Death(false, false, false, false);
  }
}

}  // namespace
}  // namespace splitfire::testing

namespace splitfire::testing {
namespace {

// Bullets, weapons and the ship find viruses by tag and by the "Virus" layer.
TEST(VirusCollision, AVirusIsFoundOnTheVirusLayerAtItsSize) {
  VirusWorld w;
  BaseVirus& v = w.Spawn("NormalVirus", Data(8, 5, 4), {1, 2, 0});  // scale 2: radius 1
  engine::Physics& physics = w.context().physics();
  // 0.9 from the centre, just inside the radius of 1; the later point at 2.1 is 1.1 away, just
  // outside. No frame runs after the spawn, so the collider must be found at its full size at
  // once.
  engine::Collider* hit = physics.overlap_point({1.9f, 2}, GameLayers::VirusMask);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->game_object(), &v.game_object());
  EXPECT_TRUE(hit->compare_tag(GameTags::Virus));
  EXPECT_EQ(physics.overlap_point({2.1f, 2}, GameLayers::VirusMask), nullptr);
  // This point lies well inside the body, so the miss comes from the layer mask alone.
  EXPECT_EQ(physics.overlap_point({1.5f, 2}, engine::layer_mask(GameLayers::Bullet)), nullptr);
}

}  // namespace
}  // namespace splitfire::testing
