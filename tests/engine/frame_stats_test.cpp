// The figures a run reports about its own smoothness, and the choice of the window's path.
#include "engine/frame_stats.h"

#include <gtest/gtest.h>

#include "engine/window.h"

namespace {

TEST(FrameStats, PercentilesOfAFewSlowFramesAmongManyQuickOnes) {
  engine::Context context;
  auto& stats = engine::FrameStats::of(context);
  EXPECT_EQ(stats.quantile(0.99), 0);  // nothing yet
  // Values are told to the histogram's 0.05 ms step.
  for (int i = 0; i < 980; ++i) stats.add(16.6);
  for (int i = 0; i < 20; ++i) stats.add(40.0);
  stats.add(950.0);  // past the histogram: counted in its last step, kept exactly as the max
  EXPECT_NEAR(stats.quantile(0.5), 16.6, 0.06);
  EXPECT_NEAR(stats.quantile(0.95), 16.6, 0.06);
  EXPECT_NEAR(stats.quantile(0.99), 40.0, 0.06);
  EXPECT_DOUBLE_EQ(stats.max(), 950.0);
  EXPECT_DOUBLE_EQ(stats.quantile(1.0), 950.0);
  EXPECT_EQ(&engine::FrameStats::of(context), &stats);
}

TEST(FrameStats, TheProcessStartedBeforeNowAndNotLongAgo) {
  double ms = engine::ms_since_process_start();
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 24 * 3600 * 1000.0);
}

TEST(PresentPath, SoftwareOpenGlIsNotAGpu) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Mesa Software Rasterizer", true}, Case{"Google SwiftShader", true},
                        Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false}})
    EXPECT_EQ(engine::is_software_gl(c.renderer), c.software) << c.renderer;
}

}  // namespace
