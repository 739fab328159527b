// The window's frames through our own rasteriser at 540 x 960, as on a machine without a GPU:
// the title over a fresh save (a dimmed dialog over it, the rays turning behind; the game's
// backdrop is not part of this scene) and the play interface with coins flying into the
// counter. Threads are chosen as in the window;
// repeated draws come from the store and only what changed is drawn again.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/title_scene.h"
#include "engine/render.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "ui/ui_main_panel.h"

namespace {

struct WindowScene : TitleScene {
  engine::Renderer* renderer = &engine::Renderer::install_headless(*context, 540, 960, 0);
  double draw_seconds = 0;
  void frame() {
    context->frame(1.0 / 60);
    auto t0 = std::chrono::steady_clock::now();
    renderer->draw_frame();
    draw_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

void report(benchmark::State& state, const WindowScene& scene, double redrawn) {
  const engine::Renderer& renderer = *scene.renderer;
  state.counters["draw_ms"] = 1000 * scene.draw_seconds / static_cast<double>(state.iterations());
  state.counters["redrawn_share"] = redrawn / static_cast<double>(state.iterations());
  state.counters["stored_MB"] = static_cast<double>(renderer.stored_draw_bytes()) / (1 << 20);
}

void BM_TitleFrameSoft540(benchmark::State& state) {
  WindowScene scene;
  for (int i = 0; i < 240; ++i) scene.frame();  // loaded, title and its dialog up, pictures baked
  double redrawn = 0;
  scene.draw_seconds = 0;
  for (auto _ : state) {
    scene.frame();
    redrawn += scene.renderer->last_frame_changed() ? scene.renderer->last_redrawn_share() : 0;
  }
  report(state, scene, redrawn);
}
BENCHMARK(BM_TitleFrameSoft540)->Unit(benchmark::kMillisecond);

void BM_PlayInterfaceFrameSoft540(benchmark::State& state) {
  WindowScene scene;
  for (int i = 0; i < 240; ++i) scene.frame();
  UIMainPanel::instance->Active();
  auto coins = [&] {
    for (int i = 0; i < 3; ++i)
      Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent({-3.0f + i * 3, 2}));
    scene.frame();
  };
  for (int i = 0; i < 120; ++i) coins();
  double redrawn = 0;
  scene.draw_seconds = 0;
  for (auto _ : state) {
    coins();
    redrawn += scene.renderer->last_frame_changed() ? scene.renderer->last_redrawn_share() : 0;
  }
  report(state, scene, redrawn);
}
BENCHMARK(BM_PlayInterfaceFrameSoft540)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
