// The playfield background: the scrolling copies keep the view covered through their jumps,
// a new background changes both copies, and the drawn field is the navy gradient.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "presentation/background_pictures.h"
#include "presentation/bg_move.h"
#include "presentation/virus_bg.h"
#include "presentation/virus_camera_shake.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

namespace pa = presentation_art;

using BackgroundTest = PresentationTest;

// Follows both copies frame by frame and checks at each one that their joint height reaches past
// the view on both sides, with the shake's reach added.
TEST_F(BackgroundTest, CopiesKeepTheViewCoveredThroughSeveralJumps) {
  auto& bg = *BgMove::instance;
  const engine::CameraView view;
  // What a shake may show beyond the view.
  const float top = view.center.y + view.half_height + VirusCameraShake::kStrength;
  const float bottom = view.center.y - view.half_height - VirusCameraShake::kStrength;
  int jumps = 0;
  float previous = bg.beij1->game_object().transform().position().y;
  // Speed is distance per frame, and a copy travels two copy heights between its own jumps. Two
  // and a half such rounds leave room for two jumps wherever the copy starts.
  const int frames = static_cast<int>(2.5f * 2 * pa::kCopyHeight / bg.speed);
  for (int f = 0; f < frames; ++f) {
    world.step();
    const float y1 = bg.beij1->game_object().transform().position().y;
    const float y2 = bg.beij2->game_object().transform().position().y;
    // The copies drift upwards, so a y lower than in the last frame marks a jump back down.
    jumps += y1 < previous;
    previous = y1;
    const float half = pa::kCopyHeight / 2;
    const float low = std::min(y1, y2), high = std::max(y1, y2);
    // One copy height between the centres keeps the pair joined; the slack is two frames of
    // travel.
    ASSERT_NEAR(high - low, pa::kCopyHeight, 2 * bg.speed) << "frame " << f;
    ASSERT_LE(low - half, bottom) << "frame " << f;
    ASSERT_GE(high + half, top) << "frame " << f;
  }
  EXPECT_GE(jumps, 2);
}

TEST_F(BackgroundTest, NewBackgroundGoesOnBothCopies) {
  auto& bg = *BgMove::instance;
  const auto patterns = pa::Patterns();
  EXPECT_EQ(bg.beij1->picture, patterns.front());
  std::set<std::string> seen;
  // The pick is random, so forty rolls are meant to bring up every pattern. A much longer list
  // would need more rolls. Patterns are told apart by name, so the names must differ.
  for (int i = 0; i < 40; ++i) {
    bg.setRandBg();
    EXPECT_EQ(bg.beij1->picture, bg.beij2->picture);
    seen.insert(bg.beij1->picture.name);
  }
  EXPECT_EQ(seen.size(), patterns.size());
}

TEST_F(BackgroundTest, BackdropRefusesAPictureItDoesNotHave) {
  auto* backdrop = world.scene().find_object_of_type<VirusBg>();
  ASSERT_NE(backdrop, nullptr);
  // A number without a picture leaves the backdrop as it was.
  backdrop->Initi(3);
  EXPECT_EQ(backdrop->_spriteRenderer->picture.name, pa::kBackdrop);
}

// Drawn through the renderer: dark navy at the top, lighter navy at the bottom, and the
// pattern only a faint touch over it.
TEST_F(BackgroundTest, DrawsTheNavyGradient) {
  auto& renderer = engine::Renderer::install_headless(world.context(), 108, 192);
  renderer.draw_frame();
  // Compares channel by channel. A tolerance of 0.05 is about 13 steps of 255, while the blue of
  // the two ends differs by 52 (38 against 90), so top and bottom cannot be mistaken for each
  // other.
  auto near = [](engine::Color c, std::uint32_t hex, float tolerance) {
    const auto want = engine::Color::hex(hex);
    return std::fabs(c.r - want.r) < tolerance && std::fabs(c.g - want.g) < tolerance &&
           std::fabs(c.b - want.b) < tolerance;
  };
  for (int x : {5, 54, 100}) {
    EXPECT_TRUE(near(renderer.pixel(x, 1), 0x0B1026, 0.05f)) << x;
    EXPECT_TRUE(near(renderer.pixel(x, 190), 0x1B2A5A, 0.05f)) << x;
  }
}

// Uses a bare TestWorld, because the fixture would already have installed audio and built the
// presentation. The existing camera must be adopted and given the shake, with no second camera
// added.
TEST(BuildPresentationTest, UsesTheSceneCameraWhenThereIsOne) {
  TestWorld world;
  auto& camera = world.scene().create("Camera");
  camera.add_component<engine::Camera>();
  BuildPresentation(world.context());
  std::vector<engine::Camera*> cameras;
  world.scene().find_objects_of_type(cameras, true);
  EXPECT_EQ(cameras.size(), 1u);
  EXPECT_NE(camera.get_component<VirusCameraShake>(), nullptr);
  EXPECT_NE(world.context().service<engine::Audio>(), nullptr) << "installed when missing";
}

}  // namespace
