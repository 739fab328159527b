// The screens' cost per frame in play: every panel built, the HUD up, coins flying into its
// counter (a busy kill streak keeps about sixty in the air), with and without drawing the
// interface through the software renderer at the reference size.
#include <benchmark/benchmark.h>

#include "bench/title_scene.h"
#include "engine/render.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "ui/ui_main_panel.h"

namespace {

struct PanelScene : TitleScene {
  PanelScene() {
    for (int i = 0; i < 240; ++i) context->frame(1.0 / 60);  // loaded, title up
    UIMainPanel::instance->Active();
  }
  void frame_with_coins() {
    // Three coins a frame at about a second of flight keeps the sky busy.
    for (int i = 0; i < 3; ++i)
      Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent({-3.0f + i * 3, 2}));
    context->frame(1.0 / 60);
  }
};

void BM_PanelsFrameWithFlyingCoins(benchmark::State& state) {
  PanelScene scene;
  for (int i = 0; i < 120; ++i) scene.frame_with_coins();
  for (auto _ : state) scene.frame_with_coins();
  state.counters["coins_in_flight"] = UIMainPanel::instance->CoinsInFlight();
}
BENCHMARK(BM_PanelsFrameWithFlyingCoins)->Unit(benchmark::kMicrosecond);

void BM_PanelsFrameDrawn(benchmark::State& state) {
  PanelScene scene;
  auto& renderer = engine::Renderer::install_headless(*scene.context, 1080, 1920);
  for (int i = 0; i < 120; ++i) scene.frame_with_coins();
  renderer.draw_frame();  // pictures baked once
  for (auto _ : state) {
    scene.frame_with_coins();
    renderer.draw_frame();
  }
}
BENCHMARK(BM_PanelsFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
