// The game's screens over a fresh save for frame benchmarks: a context with its own data
// folder and the packaged assets of the source tree, the save bound and every panel built.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "foundation/game_context.h"
#include "save/save_binding.h"
#include "ui/build_panels.h"

struct TitleScene {
  std::filesystem::path folder;
  std::unique_ptr<engine::Context> context;

  // The nearest "assets/Xml" above the binary.
  static std::vector<std::filesystem::path> SourceAssets() {
    std::error_code ec;
    for (auto p = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
         !p.empty() && p != p.parent_path(); p = p.parent_path())
      if (std::filesystem::is_directory(p / "assets" / "Xml", ec)) return {p / "assets"};
    return {};
  }

  TitleScene() {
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
  }
  ~TitleScene() {
    context.reset();
    UnbindSaveFiles();
    SetGameContext(nullptr);
    std::filesystem::remove_all(folder);
  }
};
