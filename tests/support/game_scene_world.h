// The game scene as the binary builds it, in a data folder of its own (named after the test:
// ctest runs tests side by side), optionally starting from a given save file's text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_scene.h"
#include "engine/context.h"
#include "flow/virus_game_data_adapter.h"
#include "save/player_data_manager.h"

struct GameSceneWorld {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 (std::string("splitfire-game-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::Context> context;

  explicit GameSceneWorld(const std::string& saveText = {}) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!saveText.empty())
      std::ofstream(folder / (std::string(PlayerDataManager::jsonName) + ".Json")) << saveText;
    engine::ContextConfig config;
    config.data_folder = folder;
    config.start_date = engine::DateTime::from_parts(2026, 12, 23, 10, 15);
    config.asset_roots = {std::filesystem::path(SPLITFIRE_SOURCE_DIR) / "assets"};
    context = std::make_unique<engine::Context>(config);
    VirusGameDataAdapter::Unload();
    splitfire::BuildGameScene(*context);
  }
  ~GameSceneWorld() {
    splitfire::ReleaseGameScene();
    context.reset();
    std::filesystem::remove_all(folder);
  }
  GameSceneWorld(const GameSceneWorld&) = delete;
  GameSceneWorld& operator=(const GameSceneWorld&) = delete;

  void Step(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) context->frame(1.0 / 60);
  }
};
