// The cost of asking for sounds in a busy frame: sixteen different effects and a burst of
// one repeated kill sound, silent and through the mixer (dummy driver).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace {

// The sixteen clips of one frame. Their number is part of the 36 items reported below, and the
// clip of the burst must stay among them to be preloaded.
const char* const kClips[] = {"Sounds/Clear",
                              "Sounds/LevelCoin",
                              "Sounds/PlayerDeath",
                              "Sounds/Prop",
                              "Sounds/TotalCoin",
                              "Sounds/ViceBullet1Explosion",
                              "Sounds/ViceBullet2Explosion",
                              "Sounds/ViceBullet3",
                              "Sounds/ViceBullet4Explosion",
                              "Sounds/ViceBullet6",
                              "Sounds/ViceBullet7Explosion",
                              "Sounds/ViceBullet8",
                              "Sounds/VirusDeath",
                              "Sounds/Waring",
                              "Sounds/UpgradeGun",
                              "Sounds/Unlock"};

// The generated clips live beside the game binary: <build>/app/assets.
std::filesystem::path built_assets() {
  // Goes up twice from the running binary, past its own folder to the build folder:
  // <build>/bench/x leads to <build>/app/assets.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "assets";
}

// Both benchmarks share this body and differ only in the device; the setup stays outside the timed
// loop.
void busy_frame(benchmark::State& state, engine::AudioDevice device) {
  // Set before the audio is created, and with 0 as the last argument a driver already chosen in
  // the environment is kept.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::set_log_quiet(true);
  engine::ContextConfig config;
  config.asset_roots = {built_assets()};
  engine::Context context(config);
  auto& audio =
      context.install(std::make_unique<engine::Audio>(context, engine::AudioConfig{.device = device}));
  // Without a device this run would not measure the mixer.
  if (device == engine::AudioDevice::Always && !audio.has_device()) {
    state.SkipWithError("no dummy sound driver");
    return;
  }
  // Loading here keeps it out of the timing. After an error the timed loop runs no iterations.
  for (const char* clip : kClips)
    if (!audio.preload(clip)) state.SkipWithError("generated clips not found beside the build");
  for (auto _ : state) {
    for (const char* clip : kClips) audio.play(clip, 0.7f);
    for (int kill = 0; kill < 20; ++kill) audio.play("Sounds/VirusDeath", 0.7f);
    context.frame(1.0 / 60);
  }
  // Sixteen clips plus twenty kills make 36 plays an iteration, so the rate reads as plays per
  // second.
  state.SetItemsProcessed(state.iterations() * 36);
}

void BM_BusyFrameSilent(benchmark::State& state) { busy_frame(state, engine::AudioDevice::Never); }
void BM_BusyFrameMixer(benchmark::State& state) { busy_frame(state, engine::AudioDevice::Always); }
BENCHMARK(BM_BusyFrameSilent);
BENCHMARK(BM_BusyFrameMixer);

}  // namespace

BENCHMARK_MAIN();
