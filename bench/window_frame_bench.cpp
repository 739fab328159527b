// The window's frames through our own rasteriser at 540 x 960, as on a machine without a GPU:
// the title (a fresh save shows the daily check-in over it, the rays turning behind) and the
// play interface with coins flying into the counter. Threads are chosen as in the window;
// repeated draws come from the store and only what changed is drawn again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/render.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/game_context.h"
#include "save/save_binding.h"
#include "ui/build_panels.h"
#include "ui/ui_main_panel.h"

namespace {

std::vector<std::filesystem::path> SourceAssets() {
  std::error_code ec;
  for (auto p = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
       !p.empty() && p != p.parent_path(); p = p.parent_path())
    if (std::filesystem::is_directory(p / "assets" / "Xml", ec)) return {p / "assets"};
  return {};
}

struct WindowScene {
  std::filesystem::path folder;
  std::unique_ptr<engine::Context> context;
  engine::Renderer* renderer = nullptr;

  WindowScene() {
    engine::set_log_quiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "splitfire-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    engine::ContextConfig config;
    config.data_folder = folder;
    config.start_date = engine::DateTime::from_parts(2026, 1, 1, 12);
    config.asset_roots = SourceAssets();
    context = std::make_unique<engine::Context>(config);
    SetGameContext(context.get());
    BindSaveFiles(*context);
    VirusGameDataAdapter::Unload();
    context->scene().create("VirusGameMrg").add_component<VirusGameMrg>();
    BuildPanels(*context);
    renderer = &engine::Renderer::install_headless(*context, 540, 960, 0);
  }
  ~WindowScene() {
    context.reset();
    UnbindSaveFiles();
    SetGameContext(nullptr);
    std::filesystem::remove_all(folder);
  }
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
  for (int i = 0; i < 240; ++i) scene.frame();  // loaded, title and check-in up, pictures baked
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
