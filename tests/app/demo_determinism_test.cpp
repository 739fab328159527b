// The engine's determinism, pinned on its demo: the same seed gives the same run, frame for
// frame. A change to this hash means the frame loop, physics or random draws changed.
#include <gtest/gtest.h>

#include "app/demo_scene.h"
#include "engine/context.h"
#include "engine/loop.h"

namespace {

struct DemoRun {
  std::uint64_t hash;
  std::uint64_t contacts;
};

DemoRun run_demo(std::uint64_t seed, std::uint64_t frames) {
  engine::ContextConfig config;
  config.seed = seed;
  config.data_folder = "/nonexistent-unused";
  engine::Context context(config);
  splitfire::build_demo_scene(context);
  engine::run_headless(context, {frames, nullptr, nullptr});
  return {context.scene().state_hash(), splitfire::demo_stats(context)->contacts};
}

TEST(DemoDeterminism, TenThousandHeadlessFramesFromSeedOneGiveTheGoldenHash) {
  DemoRun run = run_demo(1, 10000);
  EXPECT_EQ(run.hash, 0x27b9d320e0c6eb5cull);
  EXPECT_EQ(run.contacts, 3922u);
  EXPECT_NE(run_demo(2, 10000).hash, run.hash);
}

}  // namespace
