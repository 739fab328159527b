// The screens' cost per frame in play: every panel built, the HUD up, coins flying into its
// counter (a busy kill streak keeps about sixty in the air), with and without drawing the
// interface through the software renderer at the reference size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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

// The packaged assets of the source tree: the nearest "assets/Xml" above the binary.
std::vector<std::filesystem::path> SourceAssets() {
  std::error_code ec;
  for (auto p = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
       !p.empty() && p != p.parent_path(); p = p.parent_path())
    if (std::filesystem::is_directory(p / "assets" / "Xml", ec)) return {p / "assets"};
  return {};
}

struct PanelScene {
  std::filesystem::path folder;
  std::unique_ptr<engine::Context> context;

  PanelScene() {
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
    auto& mrg = context->scene().create("VirusGameMrg").add_component<VirusGameMrg>();
    (void)mrg;
    BuildPanels(*context);
    for (int i = 0; i < 240; ++i) context->frame(1.0 / 60);  // loaded, title up
    UIMainPanel::instance->Active();
  }
  ~PanelScene() {
    context.reset();
    UnbindSaveFiles();
    SetGameContext(nullptr);
    std::filesystem::remove_all(folder);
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
