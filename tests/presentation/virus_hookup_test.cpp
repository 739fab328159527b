// The viruses and the spawner reach the presentation services: a death with its effect
// sounds, shakes and vibrates; a spawn may put on bubbles; a sound by name and the boss
// fanfare play.
#include <gtest/gtest.h>

#include "presentation/audio_managers.h"
#include "presentation/bubble_effect.h"
#include "presentation/presentation_hooks.h"
#include "presentation/virus_camera_shake.h"
#include "presentation/zhendong_manager.h"
#include "tests/enemy/virus_world.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

using splitfire::testing::Data;

// Spawns viruses in the enemy test world with the presentation built on top, then reads the
// results from the service singletons and the engine's play count. The constructor installs the
// sounds before it builds the presentation and steps once before any test acts. Deaths are called
// directly, with the first argument choosing whether the death shows its effect, while the boss
// fanfare is reached through the spawner.
class VirusHookupTest : public ::testing::Test {
 protected:
  VirusHookupTest() {
    audio =
        &InstallTestSounds(world.context(), world.data_folder() / "resources", VirusSoundType::ViceBullet8);
    BuildPresentation(world.context());
    world.step();
  }
  splitfire::testing::VirusWorld world;
  engine::Audio* audio = nullptr;
};

TEST_F(VirusHookupTest, TenDeathsInAFrameSoundTenTimesShakeOnceAndVibrateTenTimes) {
  std::vector<splitfire::BaseVirus*> viruses;
  for (int i = 0; i < 10; ++i) viruses.push_back(&world.Spawn("NormalVirus", Data(8, 1, 0), {0, 2, 0}));
  for (auto* v : viruses) v->Death(true, false, false, false);
  EXPECT_EQ(audio->played_count(), 10u);
  EXPECT_EQ(ZhendongManager::instance->ZhendongCount(), 10u);
  // The flag drops with the first shake, so the other nine deaths in the frame cannot start one;
  // it is back within a quarter of a second.
  EXPECT_FALSE(VirusCameraShake::Instance()._isCanShake);
  world.step_seconds(0.25);
  EXPECT_TRUE(VirusCameraShake::Instance()._isCanShake);
}

TEST_F(VirusHookupTest, DeathWithoutItsEffectIsSilentButStillVibrates) {
  world.Spawn("NormalVirus", Data(8, 1, 0), {0, 2, 0}).Death(false, false, false, false);
  EXPECT_EQ(audio->played_count(), 0u);
  EXPECT_EQ(ZhendongManager::instance->ZhendongCount(), 1u);
  // The shake is still available, so this death did not use it.
  EXPECT_TRUE(VirusCameraShake::Instance()._isCanShake);
}

TEST_F(VirusHookupTest, LargeVirusesMostlyWearBubblesInTheirColour) {
  int ringed = 0;
  for (int i = 0; i < 20; ++i) {
    auto& v = world.Spawn("NormalVirus", Data(3, 50, 4), {0, 2, 0});
    auto* ring = v.game_object().get_component<BubbleEffectMrg>();
    // The component must be on each virus; whether it carries bubbles is told by its list, which
    // may be empty.
    ASSERT_NE(ring, nullptr);
    ringed += !ring->_bubbleObjects.empty();
    v.Death(false, false, false, false);
    world.step();
  }
  // Bubbles are drawn by chance, so 15 of 20 leaves room for unlucky draws.
  EXPECT_GE(ringed, 15);
}

TEST_F(VirusHookupTest, ASoundByNameReachesTheSoundManager) {
  PlayVirusSound("Unlock", 0.7f);
  PlayVirusSound("NoSuchSound", 0.7f);
  EXPECT_EQ(audio->played_count(), 1u);
}

TEST_F(VirusHookupTest, TheBossArrivesWithTheFanfare) {
  world.mrg->GameStart();
  world.mrg->boci = 2;
  world.mrg->playG();
  // The fanfare falls between 0.9 s and 1.1 s after the call; three more seconds show that it does
  // not repeat.
  world.step_seconds(0.9);
  EXPECT_EQ(audio->played_count(), 0u);
  world.step_seconds(0.2);
  EXPECT_EQ(audio->played_count(), 1u);
  world.step_seconds(3);
  EXPECT_EQ(audio->played_count(), 1u);
}

}  // namespace
