// A fresh game world per test: an engine context with a fixed seed, a manual clock from a
// fixed date, a temporary data folder removed at the end, and frames of 1/60 s. It becomes
// the game context, so global holders and the event bus start empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/clock.h"
#include "engine/context.h"

class TestWorld {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr std::uint64_t kSeed = 20261223;
  static engine::DateTime DefaultStart() { return engine::DateTime::from_parts(2026, 12, 23, 10, 15, 0); }

  explicit TestWorld(std::uint64_t seed = kSeed, engine::DateTime start = DefaultStart());
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::Context& context() { return *context_; }
  engine::Scene& scene() { return context_->scene(); }
  engine::ManualClock& clock();
  const std::filesystem::path& data_folder() const { return data_folder_; }

  void step(int frames = 1);
  // Whole frames of 1/60 s covering `seconds` (rounded to the nearest frame).
  void step_seconds(double seconds);

 private:
  std::filesystem::path data_folder_;
  std::unique_ptr<engine::Context> context_;
};
