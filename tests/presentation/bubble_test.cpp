// The viruses' bubble rings: the chance by size, the ring's layout, the pulsing, and the
// return of the bubbles to the effect pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "foundation/named_pools.h"
#include "presentation/background_pictures.h"
#include "presentation/bubble_effect.h"
#include "tests/presentation/presentation_fixture.h"

namespace {

using splitfire::ColorLevel;
using splitfire::SplitLevel;

// Gives each test one ring owner. The member is made after the base constructor has run, so the
// presentation and its effect pool already exist by then.
class BubbleTest : public PresentationTest {
 protected:
  BubbleEffectMrg& virus = world.scene().create("Virus").add_component<BubbleEffectMrg>();
  // Rolls until a ring is made (every size but an unknown one makes one soon).
  void RollARing(SplitLevel level = SplitLevel::Level5) {
    // The 7 is the sorting order and Level2 the colour that the ring test looks for on the
    // bubbles. The loop makes nothing if a ring is already there.
    for (int i = 0; i < 100 && virus._bubbleObjects.empty(); ++i) virus.Initi(7, level, ColorLevel::Level2);
    ASSERT_FALSE(virus._bubbleObjects.empty());
  }
};

TEST_F(BubbleTest, ChanceGrowsWithTheVirusSize) {
  struct Row {
    SplitLevel level;
    double chance;
  };
  // The value 5 in the last row is not a known size and must never get a ring.
  const Row rows[] = {{SplitLevel::Level1, 0.20}, {SplitLevel::Level2, 0.80},
                      {SplitLevel::Level3, 0.85}, {SplitLevel::Level4, 0.90},
                      {SplitLevel::Level5, 0.95}, {static_cast<SplitLevel>(5), 0}};
  constexpr int kSpawns = 1000;
  for (const auto& row : rows) {
    int withBubbles = 0;
    for (int i = 0; i < kSpawns; ++i) {
      // Each call has to drop the previous ring even when it makes none, or a miss would be
      // counted as a ring.
      virus.Initi(0, row.level, ColorLevel::Level0);
      withBubbles += !virus._bubbleObjects.empty();
      world.step();  // the last ring's bubbles go, as they would between spawns
    }
    // With 1000 spawns the share varies by about 0.013 (one standard deviation) at a chance of
    // 0.20 or 0.80, so 0.04 allows roughly three of those.
    EXPECT_NEAR(withBubbles / double(kSpawns), row.chance, 0.04) << static_cast<int>(row.level);
  }
}

TEST_F(BubbleTest, RingOfThreeToFiveAroundTheVirusInItsColour) {
  for (int ring = 0; ring < 20; ++ring) {
    // Without this RollARing would keep the ring of the last round and the loop would check the
    // same one twenty times.
    virus.DetroyBubbles();
    RollARing();
    ASSERT_GE(virus._bubbleObjects.size(), 3u);
    ASSERT_LE(virus._bubbleObjects.size(), 5u);
    for (auto* bubble : virus._bubbleObjects) {
      EXPECT_EQ(bubble->parent(), &virus.game_object());
      const auto p = bubble->transform().local_position();
      // Distance from the virus in its own local units; the small margin in the checks covers
      // float rounding.
      const float r = std::hypot(p.x, p.y);
      EXPECT_GE(r, 1.0f - 1e-4f);
      EXPECT_LE(r, 1.3f + 1e-4f);
      auto* sprite = bubble->get_component<engine::Sprite>();
      EXPECT_EQ(sprite->picture.name, presentation_art::BubblePicture(2));
      EXPECT_EQ(sprite->sorting_order, 7);
    }
  }
  // Recolours the bubbles already there, from picture 2 to picture 8, without a new roll.
  virus.SetBubbleSprite(ColorLevel::Level8);
  for (auto* bubble : virus._bubbleObjects)
    EXPECT_EQ(bubble->get_component<engine::Sprite>()->picture.name, presentation_art::BubblePicture(8));
}

TEST_F(BubbleTest, BubblePulsesBetweenItsScalesTurningTheFrameAfterABound) {
  RollARing();
  auto& bubble = *virus._bubbleObjects.front()->get_component<BubbleEffect>();
  // Sets the bubble growing from just under the maximum, so that a single step carries it over.
  bubble._isZoomOut = true;
  bubble.SetScale(1.19f);
  world.step();
  EXPECT_GT(bubble._curScale, BubbleEffectMrg::kMaxScale) << "passes the maximum";
  // The direction turns in the same frame, but the scale is not cut back to the maximum; the
  // shrinking shows one step later.
  EXPECT_FALSE(bubble._isZoomOut);
  const float peak = bubble._curScale;
  world.step();
  EXPECT_LT(bubble._curScale, peak) << "and shrinks on the next frame";
  EXPECT_FLOAT_EQ(bubble.transform().local_scale().x, bubble._curScale);
  float lowest = peak, highest = 0;
  // Long enough to reach both bounds. The 0.02 allowed below covers the overshoot at each turn.
  for (int f = 0; f < 240; ++f) {
    world.step();
    lowest = std::min(lowest, bubble._curScale);
    highest = std::max(highest, bubble._curScale);
  }
  EXPECT_NEAR(lowest, BubbleEffectMrg::kMinScale, 0.02f);
  EXPECT_NEAR(highest, BubbleEffectMrg::kMaxScale, 0.02f);
}

// The presentation lists the bubbles in the scene's effect pool, so they are made once.
TEST_F(BubbleTest, BubblesGoBackToTheEffectPoolWhenItKeepsThem) {
  auto* pools = world.scene().find_object_of_type<EffectPools>(true);
  ASSERT_NE(pools, nullptr);
  world.step(2);
  const int idle = pools->IdleCount(BubbleEffectMrg::kBubbleTemplate);
  ASSERT_GT(idle, 0);
  RollARing();
  const int used = static_cast<int>(virus._bubbleObjects.size());
  // A ring takes idle bubbles first and makes new ones only when they run out. With 3 idle and a
  // ring of 5 none stay idle, and 5 are idle after the return; with 8 idle and a ring of 4 it goes
  // to 4 and back to 8.
  EXPECT_EQ(pools->IdleCount(BubbleEffectMrg::kBubbleTemplate), std::max(0, idle - used));
  virus.DetroyBubbles();
  EXPECT_TRUE(virus._bubbleObjects.empty());
  EXPECT_EQ(pools->IdleCount(BubbleEffectMrg::kBubbleTemplate), std::max(idle, used));
  virus.SetBubbleSprite(ColorLevel::Level1);  // no bubbles: nothing to do
}

}  // namespace
