/*
 * Builds and tears down the world a test runs in: the folder comes first, then the context that
 * uses it, then the global pointer to that context, and frames advance only when a test steps
 * them.
 */
#include "tests/support/test_world.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "foundation/game_context.h"

namespace {
std::filesystem::path make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "splitfire-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so the pattern itself becomes the folder's path.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("TestWorld: cannot create a temporary folder at " + pattern);
  return pattern;
}
}  // namespace

TestWorld::TestWorld(std::uint64_t seed, engine::DateTime start) : data_folder_(make_temp_folder()) {
  engine::set_log_quiet(true);
  engine::ContextConfig config;
  config.seed = seed;
  config.data_folder = data_folder_;
  config.start_date = start;
  config.headless = true;
  config.language = "zh-CN";
  context_ = std::make_unique<engine::Context>(config);
  SetGameContext(context_.get());
}

TestWorld::~TestWorld() {
  // The scene's last calls (on_disable, on_destroy) may still reach the game context.
  context_.reset();
  SetGameContext(nullptr);
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(data_folder_, ignored);
}

engine::ManualClock& TestWorld::clock() { return dynamic_cast<engine::ManualClock&>(context_->clock()); }

void TestWorld::step(int frames) {
  for (int i = 0; i < frames; ++i) context_->frame(kFrameSeconds);
}

// For example, 0.02 s is 1.2 frames and runs one; less than half a frame runs none.
void TestWorld::step_seconds(double seconds) { step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
