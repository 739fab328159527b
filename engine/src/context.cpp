/*
 * Owns the engine's services and drives them through one frame at a time. The constructor builds
 * clock, physics, tweens, scheduler and scene from the config, and frame then runs input, starts,
 * fixed physics steps, per-frame updates, timers and cleanup in a set order. Hooks registered with
 * add_phase_hook run at three points of that order. Two helpers work out the language from the
 * environment and the region from a language tag.
 */
#include "engine/context.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/physics.h"
#include "engine/tween.h"
#include "scheduler.h"

namespace engine {

namespace {
// A second stream for cosmetic draws, so that effects never shift gameplay randomness.
constexpr std::uint64_t kCosmeticSalt = 0x9E3779B97F4A7C15ull;
}  // namespace

Context::Context(const ContextConfig& config)
    : headless_(config.headless),
      seed_(config.seed),
      language_(config.language.empty() ? locale_language() : config.language),
      region_(region_of_language_tag(language_)),
      storage_(config.data_folder.empty() ? Storage::default_folder(config.app_name) : config.data_folder),
      random_(config.seed),
      cosmetic_random_(config.seed ^ kCosmeticSalt),
      assets_(config.asset_roots) {
  if (config.start_date)
    clock_ = std::make_unique<ManualClock>(*config.start_date);
  else
    clock_ = std::make_unique<SystemClock>();
  // These services receive a context that is still being built: physics is created before tweens,
  // scheduler and scene exist, so its constructor must not reach for them.
  physics_ = std::make_unique<Physics>(*this);
  tweens_ = std::make_unique<Tweens>(*this);
  scheduler_ = std::make_unique<Scheduler>(*this);
  scene_ = std::make_unique<Scene>(*this);
}

Context::~Context() {
  // Objects first: their last calls may still reach the services.
  scene_->clear();
}

void Context::add_phase_hook(FramePhase phase, std::function<void()> hook) {
  hooks_.emplace_back(phase, std::move(hook));
}

void Context::run_hooks(FramePhase phase) {
  for (std::size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].first == phase) hooks_[i].second();
}

void Context::frame(double real_seconds) {
  clock_->advance(real_seconds);
  time_.begin_frame(real_seconds);
  input_.begin_frame();
  run_hooks(FramePhase::AfterInput);
  scene_->run_starts();

  // Whole fixed steps in game time; a long stall runs a bounded number of them.
  constexpr int kMaxSteps = 8;
  const double fixed = time_.fixed_delta();
  physics_accumulator_ += time_.delta();
  int steps = 0;
  // The small tolerance keeps rounding error from delaying a step that is due. With a fixed step
  // of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next frame.
  while (physics_accumulator_ + 1e-9 >= fixed && steps < kMaxSteps) {
    time_.set_in_physics_step(true);
    scene_->run_physics_step();
    physics_->step(static_cast<float>(fixed));
    time_.set_in_physics_step(false);
    physics_accumulator_ -= fixed;
    ++steps;
  }
  // Drops the backlog after a stall, so later frames do not keep running the full eight steps to
  // catch up. With a step of 0.02 and 1.0 accumulated, eight steps use 0.16 and the remaining 0.84
  // is cut to 0.02.
  if (steps == kMaxSteps) physics_accumulator_ = std::min(physics_accumulator_, fixed);

  // Run again because the physics steps may have created components since the first call.
  scene_->run_starts();
  scene_->run_frame();
  scheduler_->tick_routines();
  tweens_->update(time_.delta(), time_.unscaled_delta());
  scheduler_->tick_invokes();
  scene_->run_after_frame();
  run_hooks(FramePhase::AfterFrame);
  scene_->flush_destroyed();
  run_hooks(FramePhase::EndOfFrame);
}

std::string locale_language() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
    // Cuts the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", then "de-DE".
    s = s.substr(0, s.find_first_of(".@"));
    for (auto& ch : s)
      if (ch == '_') ch = '-';
    return s;
  }
  return "en-US";
}

// The first subtag after the language that is two letters or three digits; scripts (four
// letters) and variants are passed over.
std::string region_of_language_tag(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::size_t start = tag.find_first_of("-_");
  while (start != std::string_view::npos) {
    const std::size_t end = tag.find_first_of("-_", start + 1);
    // For "zh-Hant-TW" the first part, "Hant", matches neither form and the second gives "TW". A
    // bare "en" never enters the loop and yields an empty string.
    const std::string_view part = tag.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    auto all = [part](int (*is)(int)) {
      return std::all_of(part.begin(), part.end(), [is](char ch) { return is(static_cast<unsigned char>(ch)) != 0; });
    };
    if ((part.size() == 2 && all(std::isalpha)) || (part.size() == 3 && all(std::isdigit))) {
      std::string region(part);
      for (char& ch : region) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return region;
    }
    start = end;
  }
  return {};
}

}  // namespace engine
