// Hit-stop on the time scale in real time, the camera shake, the vibration stand-in and the
// facing node on the camera rig.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/vibration.h"
#include "flow/virus_game_mrg.h"
#include "presentation/camera_manager.h"
#include "presentation/tingdun.h"
#include "presentation/virus_camera_shake.h"
#include "presentation/zhendong_manager.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

class HitStopTest : public PresentationTest {
 protected:
  float Scale() { return world.context().time().time_scale(); }
  Tingdun& tingdun = *Tingdun::instance;
  engine::Time& time = world.context().time();
};

TEST_F(HitStopTest, LongHitStopSlowsForItsRealLength) {
  tingdun.tingdunGjiLong(0.5f);
  EXPECT_FLOAT_EQ(Scale(), Tingdun::kSlowScale);
  const double gameStart = time.time();
  world.step_seconds(0.45);
  EXPECT_FLOAT_EQ(Scale(), Tingdun::kSlowScale);
  EXPECT_NEAR(time.time() - gameStart, 0.45 * Tingdun::kSlowScale, 0.01);
  world.step_seconds(0.1);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_EQ(tingdun.Running(), 0);
}

TEST_F(HitStopTest, ShortHitStopCountsFramesAtSixty) {
  tingdun.tingdunGji(6);  // 0.1 s
  world.step_seconds(0.08);
  EXPECT_FLOAT_EQ(Scale(), Tingdun::kSlowScale);
  world.step_seconds(0.04);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

// A panel that holds the game at time scale 0 does not hold the hit-stop: it ends and sets 1.
TEST_F(HitStopTest, EndsWhileTheGameIsHeld) {
  tingdun.tingdunGjiLong(0.5f);
  world.step();
  time.set_time_scale(0);
  world.step_seconds(0.5);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(HitStopTest, OverlappingHitStopsEachRestoreAtTheirOwnEnd) {
  tingdun.tingdunGjiLong(1);
  world.step_seconds(0.5);
  tingdun.tingdunGjiLong(1);
  EXPECT_EQ(tingdun.Running(), 2);
  world.step_seconds(0.55);
  EXPECT_FLOAT_EQ(Scale(), 1) << "the first one ended; they do not nest";
  time.set_time_scale(0);  // a panel opens while the second one still runs
  world.step_seconds(0.45);
  EXPECT_FLOAT_EQ(Scale(), 1) << "the second one sets 1 again at its own end";
  EXPECT_EQ(tingdun.Running(), 0);
}

TEST_F(HitStopTest, CutShortByDeactivationDoesNotLeaveTheGameSlowed) {
  tingdun.tingdunGjiLong(1);
  tingdun.game_object().set_active(false);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(HitStopTest, AFillingEnergyBarStopsTheGameForHalfASecond) {
  world.scene().create("VirusGameMrg").add_component<VirusGameMrg>().setHuoliMaxAddShoot();
  EXPECT_FLOAT_EQ(Scale(), Tingdun::kSlowScale);
  world.step_seconds(0.45);
  EXPECT_FLOAT_EQ(Scale(), Tingdun::kSlowScale);
  world.step_seconds(0.1);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

class ShakeTest : public PresentationTest {
 protected:
  engine::GameObject& camera = world.scene().find_object_of_type<engine::Camera>()->game_object();
  VirusCameraShake& shake = VirusCameraShake::Instance();
  engine::Vec3 home = camera.transform().position();
  float Offset() const {
    const engine::Vec3 p = camera.transform().position();
    return std::max(std::fabs(p.x - home.x), std::fabs(p.y - home.y));
  }
};

TEST_F(ShakeTest, ShakesTheCameraAndPutsItBack) {
  ASSERT_EQ(camera.get_component<VirusCameraShake>(), &shake);
  float widest = 0;
  for (int round = 0; round < 3; ++round) {
    shake.Shake();
    EXPECT_FALSE(shake._isCanShake);
    for (int f = 0; f < 13; ++f) {
      world.step();
      widest = std::max(widest, Offset());
      EXPECT_LE(Offset(), VirusCameraShake::kStrength + 1e-4f);
    }
    EXPECT_TRUE(shake._isCanShake);
    EXPECT_EQ(camera.transform().position(), home);
  }
  EXPECT_GT(widest, 0.01f) << "the camera did move";
}

// Ten deaths in one frame: one shake and ten vibrations. A request during a shake is dropped
// and does not make it longer.
TEST_F(ShakeTest, RequestsDuringAShakeAreDropped) {
  const int before = world.context().tweens().active_count();
  for (int i = 0; i < 10; ++i) {
    shake.Shake();
    ZhendongManager::instance->zhendongBofang();
  }
  EXPECT_EQ(world.context().tweens().active_count(), before + 1);
  EXPECT_EQ(ZhendongManager::instance->ZhendongCount(), 10u);
  EXPECT_EQ(engine::Vibration::of(world.context()).calls(), 10u) << "each one reaches the device's vibration";
  world.step(6);
  shake.Shake();
  world.step(7);  // 13 frames from the first request: past its 0.2 s
  EXPECT_TRUE(shake._isCanShake);
  EXPECT_EQ(camera.transform().position(), home);
}

TEST_F(ShakeTest, UnderAHitStopTheShakeTakesLongerButStillEndsAtHome) {
  Tingdun::instance->tingdunGjiLong(1);
  shake.Shake();
  world.step_seconds(0.5);
  EXPECT_FALSE(shake._isCanShake) << "0.1 s of game time so far";
  world.step_seconds(0.6);
  EXPECT_TRUE(shake._isCanShake);
  EXPECT_EQ(camera.transform().position(), home);
}

// The facing node turns its up side to the ship wherever it goes, from a rig that is itself
// away from the origin, while the camera above it keeps its view.
TEST_F(ShakeTest, TheFacingNodeTurnsToTheShipEveryFrame) {
  ASSERT_NE(CameraManager::instance, nullptr);
  engine::Transform& facing = CameraManager::instance->transform();
  ASSERT_EQ(facing.parent(), &camera.transform());
  engine::GameObject& ship = world.scene().create("VirusPlayer");
  CameraManager::instance->SetPlayer(&ship);
  const engine::Vec3 rig = facing.position();
  for (const engine::Vec2 offset : {engine::Vec2{0, -5}, engine::Vec2{3, 0}, engine::Vec2{-2, 2}, engine::Vec2{0, 7}}) {
    ship.transform().set_position({rig.x + offset.x, rig.y + offset.y, 0});
    world.step();
    const engine::Vec2 up = facing.up();
    const engine::Vec2 want = offset.normalized();
    EXPECT_NEAR(up.x, want.x, 1e-4f) << offset.x << "," << offset.y;
    EXPECT_NEAR(up.y, want.y, 1e-4f) << offset.x << "," << offset.y;
  }
  EXPECT_EQ(camera.transform().rotation(), 0.0f);

  // A lost target leaves the node as it was.
  const float last = facing.rotation();
  world.scene().destroy(ship);
  world.step(2);
  EXPECT_EQ(facing.rotation(), last);
}

}  // namespace
