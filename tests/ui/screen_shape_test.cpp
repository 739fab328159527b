// The screen's shape, read from the output the renderer draws to: the thresholds at 0.49 and
// 0.59 of width per height, and the flag the ship's placement reads.
#include <gtest/gtest.h>

#include "engine/render.h"
#include "tests/support/test_world.h"
#include "ui/shipei_manager.h"

namespace {

// A ratio exactly on a threshold belongs to the wider side: 49 x 100 gives 0.49 and is Standard,
// 59 x 100 gives 0.59 and is Wide. A size of 0 x 0 has no ratio and falls back to Standard.
TEST(ScreenShape, TheAspectPicksTheLayoutAtBothThresholds) {
  struct Case {
    int w, h;
    ScreenShape shape;
  };
  for (Case c : {Case{1080, 2340, ScreenShape::Quanmian}, Case{1080, 2520, ScreenShape::Quanmian},
                 Case{1080, 1920, ScreenShape::Standard}, Case{1536, 2048, ScreenShape::Wide},
                 Case{49, 100, ScreenShape::Standard}, Case{48, 100, ScreenShape::Quanmian},
                 Case{59, 100, ScreenShape::Wide}, Case{58, 100, ScreenShape::Standard},
                 Case{0, 0, ScreenShape::Standard}})
    EXPECT_EQ(ShapeOf(c.w, c.h), c.shape) << c.w << " x " << c.h;
}

TEST(ScreenShape, TheManagerReadsTheRenderersOutputOnceAtStart) {
  struct Case {
    int w, h;
    ScreenShape shape;
  };
  for (Case c : {Case{108, 234, ScreenShape::Quanmian}, Case{108, 192, ScreenShape::Standard},
                 Case{153, 204, ScreenShape::Wide}}) {
    TestWorld world;
    // The renderer must be in place before the component's first step, because the shape is read
    // then.
    auto& renderer = engine::Renderer::install_headless(world.context(), c.w, c.h);
    auto& fit = world.scene().create("ShipeiManager").add_component<ShipeiManager>();
    world.step();
    EXPECT_EQ(fit.shape, c.shape) << c.w << " x " << c.h;
    EXPECT_EQ(ShipeiManager::isQuanmian, c.shape == ScreenShape::Quanmian);
    // The new size alone would give Standard (0.5625), so the Quanmian and Wide cases show that
    // the first reading is kept.
    renderer.resize(108, 192);
    world.step();
    EXPECT_EQ(fit.shape, c.shape) << "the layout is fixed at start";
  }
}

}  // namespace
