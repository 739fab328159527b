// The kinds' own rules on real pooled viruses driven frame by frame: the defending shield,
// the tracking hunt, the fast burst, the swell, the launcher and the collision turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "enemy/virus_fade_action.h"
#include "enemy/virus_kinds.h"
#include "enemy/virus_scale_action.h"
#include "enemy/virus_tool.h"
#include "engine/render.h"
#include "engine/world_text.h"
#include "tests/enemy/virus_world.h"

namespace splitfire::testing {
namespace {

constexpr float kFrame = static_cast<float>(TestWorld::kFrameSeconds);
const engine::Vec3 kMid{0, 2, 0};

template <class Kind>
Kind& SpawnKind(VirusWorld& w, const char* name, VirusData data) {
  Kind* kind = w.Spawn(name, data, kMid).game_object().get_component<Kind>();
  EXPECT_NE(kind, nullptr) << name;
  return *kind;
}

// Whether a hit of 1 lands now; the health is put back so the virus never dies.
bool TakesDamage(BaseVirus& v) {
  const float before = v.Health();
  v.Injured(1, false);
  const bool hurt = v.Health() < before;
  v.StartCure(nullptr, before - v.Health());
  return hurt;
}

TEST(DefendingVirus, ShieldedAtBirthThenOpenThenShieldedAgain) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    VirusWorld w(1, seed);
    auto& v = SpawnKind<DefendingVirus>(w, "DefendingVirus", Data(8, 100, 0));
    const float shielded = v._invincibleDuration;
    ASSERT_GE(shielded, 2.0f);
    ASSERT_LE(shielded, 4.0f);
    auto* text = v.game_object().get_component_in_children<engine::WorldText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->game_object().active_self());

    float t = 0, opened = -1, closed = -1;
    float open = 0;
    while (t < 20 && closed < 0) {
      const bool hurt = TakesDamage(v);
      if (hurt && opened < 0) {
        opened = t;
        open = v._noinvincibleDuration;
      }
      if (!hurt && opened >= 0) closed = t;
      w.step();
      t += kFrame;
    }
    // The shield holds for its time plus the half second of fading, then drops.
    EXPECT_NEAR(opened, shielded + 0.5f, 3 * kFrame);
    EXPECT_GE(opened, 2.5f - kFrame);
    // The open time counts from the start of the fade out, and the shield is whole again
    // half a second after its fade in started.
    EXPECT_NEAR(closed - opened, open, 3 * kFrame);
    EXPECT_GE(closed - opened, 5.0f - 3 * kFrame);
    EXPECT_LE(closed - opened, 10.0f + 3 * kFrame);
    // The shield parts are back in place once the shield has returned.
    for (VirusFadeAction* part : v._fadeViruss) {
      const engine::Vec3 p = part->transform().local_position();
      EXPECT_NEAR(p.x, part->inPos.x, 1e-4f);
      EXPECT_NEAR(p.y, part->inPos.y, 1e-4f);
    }
  }
}

TEST(DefendingVirus, ShieldedItStillHealsAndAPooledOneIsBornShielded) {
  VirusWorld w;
  auto& v = SpawnKind<DefendingVirus>(w, "DefendingVirus", Data(8, 100, 0));
  v.Injured(1000, true);
  EXPECT_FALSE(v.IsDeath);
  EXPECT_FLOAT_EQ(v.Health(), 100.0f);
  // Open the shield, hurt it, and heal it back while shielded again.
  v._invincible = false;
  v.Injured(30, false);
  v._invincible = true;
  EXPECT_FLOAT_EQ(v.StartCure(nullptr, 10), 10.0f);
  EXPECT_FLOAT_EQ(v.Health(), 80.0f);

  // Dies open, half way through its fade: the next life starts shielded and stays so.
  w.step_seconds(v._invincibleDuration + 0.3);
  ASSERT_TRUE(v._isFaded);
  v._invincible = false;
  v.Injured(1000, false);
  auto& again = SpawnKind<DefendingVirus>(w, "DefendingVirus", Data(8, 50, 0));
  ASSERT_EQ(&again, &v);
  w.step_seconds(1);
  EXPECT_TRUE(again._invincible);
  EXPECT_FALSE(TakesDamage(again));
}

TEST(DefendingVirus, TheShieldSettlesInRealTimeWhenTheGameIsPaused) {
  VirusWorld w;
  auto& v = SpawnKind<DefendingVirus>(w, "DefendingVirus", Data(8, 100, 0));
  while (!v._isFaded) w.step();
  w.context().time().set_time_scale(0);  // a hit-stop or a panel
  w.step_seconds(0.55);
  EXPECT_FALSE(v._invincible);
  EXPECT_FALSE(v._isFaded);
  w.context().time().set_time_scale(1);
  EXPECT_TRUE(TakesDamage(v));
}

TEST(TrackingVirus, WandersFirstThenHuntsThenWandersAgain) {
  VirusWorld w;
  w.AddShip({4, -6, 0});
  auto& v = SpawnKind<TrackingVirus>(w, "TrackingVirus", Data(8, 100, 0, 0.01f, {0, 1, 0}));
  VirusMove& move = *v.VirusMove();
  const float wander = v._wanderDuration;
  ASSERT_GE(wander, 3.0f);
  ASSERT_LE(wander, 4.0f);

  w.step_seconds(3);
  EXPECT_FALSE(move.IsTracking);
  EXPECT_NEAR(move.MoveDirection().x, 0, 1e-6f);
  EXPECT_NEAR(move.MoveDirection().y, 1, 1e-6f);

  w.step_seconds(wander - 3 + 0.05);
  EXPECT_TRUE(move.IsTracking);
  const float hunt = v._trackDuration;
  w.step_seconds(0.5);  // steering towards the ship, below and to the right
  EXPECT_GT(move.MoveDirection().x, 0);
  // Every outer part has faded out, the last one 0.15 s after the first.
  for (VirusFadeAction* part : v._fadeTransform) {
    EXPECT_NEAR(part->transform().local_position().x, part->outPos.x, 1e-4f);
    EXPECT_NEAR(part->transform().local_position().y, part->outPos.y, 1e-4f);
  }

  w.step_seconds(hunt - 0.5);
  EXPECT_FALSE(move.IsTracking);
  EXPECT_FALSE(v._isTracking);

  // A virus that died hunting is born wandering.
  v.Injured(1000, false);
  w.step_seconds(hunt / 2);
  auto& again = SpawnKind<TrackingVirus>(w, "TrackingVirus", Data(8, 100, 0));
  EXPECT_FALSE(again.VirusMove()->IsTracking);
}

TEST(FastVirus, BurstsToDoubleSpeedAndSinksBack) {
  VirusWorld w;
  auto& v = SpawnKind<FastVirus>(w, "FastVirus", Data(8, 100, 0, 2, {1, 0, 0}));
  VirusMove& move = *v.VirusMove();
  float t = 0, start = -1;
  while (t < 11 && start < 0) {
    w.step();
    t += kFrame;
    if (v._isSpeed) start = t;
    else EXPECT_FLOAT_EQ(move._speedMul, 1.0f);
  }
  ASSERT_GE(start, 6.0f);
  ASSERT_LE(start, 10.0f + kFrame);

  // Sampled from the burst's start.
  auto mulAt = [&](float since) {
    w.step_seconds(since - (t - start));
    t = start + since;
    return move._speedMul;
  };
  EXPECT_NEAR(mulAt(0.5f), 1.5f, 2 * kFrame);
  EXPECT_FLOAT_EQ(mulAt(1.05f), 2.0f);
  EXPECT_FLOAT_EQ(mulAt(1.45f), 2.0f);
  EXPECT_FLOAT_EQ(move.Speed(), 4.0f);
  EXPECT_NEAR(mulAt(2.0f), 1.5f, 3 * kFrame);
  EXPECT_FLOAT_EQ(mulAt(2.6f), 1.0f);
  EXPECT_FLOAT_EQ(move.Speed(), 2.0f);
  EXPECT_FALSE(v._isSpeed);
  EXPECT_GE(v._rotateSpeed, 300.0f);
}

TEST(VirusKinds, OnlyTheKindsThatSetTheirOwnSpeedIgnoreTheBirthFactor) {
  struct Case {
    const char* kind;
    float speed;
  };
  for (const Case& c : {Case{"FastVirus", 3}, Case{"TrackingVirus", 1.5f}, Case{"DefendingVirus", 1.5f}}) {
    SCOPED_TRACE(c.kind);
    VirusWorld w;
    BaseVirus& first = w.Spawn(c.kind, Data(8, 10, 0, 3), kMid);
    first.jiansulv = 0.5f;
    first.Death(false, false, false, false);
    BaseVirus& v = w.Spawn(c.kind, Data(8, 10, 0, 3), kMid);
    ASSERT_EQ(&v, &first);
    EXPECT_FLOAT_EQ(v.VirusMove()->Speed(), c.speed);
  }
}

TEST(ExpansionVirus, SwellsToTwiceItsSizeAndBackEveryThreeSeconds) {
  VirusWorld w;
  auto& v = SpawnKind<ExpansionVirus>(w, "ExpansionVirus", Data(8, 100, 2));
  const float base = VirusTool::GetScaleByLevel(2);
  const float radius = v.VirusMove()->Radius();
  auto scale = [&] { return v.transform().local_scale().x; };

  w.step_seconds(2.9);
  EXPECT_FLOAT_EQ(scale(), base);
  w.step_seconds(0.2);
  EXPECT_GT(scale(), base);
  w.step_seconds(0.85);  // the end of the growth, one second in
  EXPECT_NEAR(scale(), 2 * base, 0.05f * base);
  EXPECT_NEAR(v.VirusMove()->Radius(), scale() / base * radius, 1e-4f);
  w.step_seconds(1.1);  // back after the bounce
  EXPECT_NEAR(scale(), base, 1e-4f);
  w.step_seconds(1.0);  // the next swell has begun
  EXPECT_GT(scale(), 1.2f * base);

  // Killed swollen, it is born again at its split-level size and stays there.
  v.Death(false, false, false, false);
  auto& again = SpawnKind<ExpansionVirus>(w, "ExpansionVirus", Data(8, 100, 0));
  ASSERT_EQ(&again, &v);
  w.step_seconds(1.5);
  EXPECT_FLOAT_EQ(again.transform().local_scale().x, VirusTool::GetScaleByLevel(0));
}

TEST(NormalVirus, ItsPartsTurnAgainstEachOther) {
  VirusWorld w;
  auto& v = SpawnKind<NormalVirus>(w, "NormalVirus", Data(8, 100, 0));
  ASSERT_NE(v._top, nullptr);
  ASSERT_NE(v._bottom, nullptr);
  const float top = v._top->local_rotation(), bottom = v._bottom->local_rotation();
  for (int i = 0; i < 30; ++i) v.Step(1 / 60.0f);
  EXPECT_NEAR(v._top->local_rotation() - top, 50, 1e-3f);
  EXPECT_NEAR(v._bottom->local_rotation() - bottom, -50, 1e-3f);
}

TEST(CollisionVirus, TurnsItsPartExactlySixtyDegreesWhateverTheFrameRate) {
  for (float dt : {1 / 20.0f, 1 / 30.0f, 1 / 60.0f, 1 / 144.0f, 0.07f}) {
    SCOPED_TRACE(dt);
    VirusWorld w;
    auto& v = SpawnKind<CollisionVirus>(w, "CollisionVirus", Data(8, 100, 0));
    ASSERT_NE(v._rotateTransform, nullptr);
    const float from = v._rotateTransform->local_rotation();
    // Driven by hand; the world's own frames do not run meanwhile.
    for (float t = 0; t < 3.0f + 0.6f + 2 * dt; t += dt) v.Step(dt);
    EXPECT_FALSE(v._isRotate);
    EXPECT_NEAR(v._rotateTransform->local_rotation() - from, 60.0f, 1e-3f);
    for (float t = 0; t < 3.0f + 0.6f; t += dt) v.Step(dt);
    EXPECT_NEAR(v._rotateTransform->local_rotation() - from, 120.0f, 1e-3f);
  }
}

TEST(LaunchVirus, PartsFaceTheMotionAndTheLauncherPulsesEveryFiveSeconds) {
  VirusWorld w;
  auto& v = SpawnKind<LaunchVirus>(w, "LaunchVirus", Data(8, 100, 0, 0, {0, -1, 0}));
  ASSERT_NE(v._lanuch, nullptr);
  w.step_seconds(1);
  for (engine::Transform* part : {v._lanuch, v._virus}) {
    EXPECT_NEAR(part->right().x, 0, 1e-3f);
    EXPECT_NEAR(part->right().y, -1, 1e-3f);
  }
  EXPECT_FLOAT_EQ(v._lanuch->local_scale().x, 1.0f);
  w.step_seconds(4.6);  // 0.5 s into the pulse
  EXPECT_NEAR(v._lanuch->local_scale().x, 1.3f, 0.01f);
  EXPECT_FLOAT_EQ(v._lanuch->local_scale().y, 1.0f);
  w.step_seconds(1.0);
  EXPECT_NEAR(v._lanuch->local_scale().x, 1.0f, 1e-4f);
}

TEST(ThreePointsVirus, ItsPointsWaitShrinkWaitAndGrowBack) {
  VirusWorld w;
  auto& v = SpawnKind<ThreePointsVirus>(w, "ThreePointsVirus", Data(8, 100, 0));
  ASSERT_EQ(v._scaleActions.size(), 3u);
  VirusScaleAction& p = *v._scaleActions[0];
  const float shrink = 2 * (p.maxScale - p.minScale);
  auto scale = [&] { return p.transform().local_scale().x; };
  EXPECT_FLOAT_EQ(scale(), p.maxScale);
  w.step_seconds(p._zoomInduration - 0.05);
  EXPECT_FLOAT_EQ(scale(), p.maxScale);
  w.step_seconds(0.1 + shrink / 2);
  EXPECT_NEAR(scale(), (p.maxScale + p.minScale) / 2, 0.05f);
  w.step_seconds(shrink / 2 + 0.05);
  EXPECT_FLOAT_EQ(scale(), p.minScale);
  w.step_seconds(p._zoomOutDuration + shrink + 0.1);
  EXPECT_FLOAT_EQ(scale(), p.maxScale);
}

// The kinds side by side, shielded and hunting parts included; set SPLITFIRE_SCREENS_DIR to
// keep the picture for a look.
TEST(VirusKinds, EveryKindRendersWithItsParts) {
  VirusWorld w;
  const char* dir = std::getenv("SPLITFIRE_SCREENS_DIR");
  const std::filesystem::path out = dir ? std::filesystem::path(dir) : w.data_folder() / "screens";
  std::filesystem::create_directories(out);
  engine::Renderer& renderer = engine::Renderer::install_headless(w.context(), 540, 960);
  const char* kinds[] = {"NormalVirus",      "FastVirus",   "CollisionVirus", "TrackingVirus",
                         "ExpansionVirus",   "LaunchVirus", "DefendingVirus", "ThreePointsVirus"};
  for (int i = 0; i < 8; ++i)
    w.Spawn(kinds[i], Data(i, 100, 3), {-2.5f + 5.0f * (i % 2), 6.0f - 3.0f * (i / 2), 0}).VirusMove()->IsUpdate =
        false;
  auto shot = [&](const std::string& name) {
    renderer.draw_frame();
    std::string error;
    ASSERT_TRUE(renderer.save_png(out / (name + ".png"), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(out / (name + ".png")), 1000u);
  };
  w.step_seconds(1);  // shields up, fins out
  shot("virus_kinds_born");
  w.step_seconds(3.5);  // the tracker hunts, the shield is down, the swell is under way
  shot("virus_kinds_later");
}

}  // namespace
}  // namespace splitfire::testing
