// The game as the binary starts it: a fresh data folder, and one holding a corrupt save.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_scene.h"
#include "engine/context.h"
#include "engine/log.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "save/player_data_manager.h"
#include "save/player_save.h"
#include "save/save_json.h"

namespace fs = std::filesystem;

namespace {

// Starts the game headless on a temporary folder and checks what the run leaves on disk. The
// folder belongs to a GameRun: construction empties and recreates it, destruction deletes it. A
// test can therefore plant files before calling run() and must read the results while its GameRun
// is still in scope.
struct GameRun {
  fs::path folder;
  explicit GameRun(const char* name) : folder(fs::temp_directory_path() / name) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~GameRun() { fs::remove_all(folder); }

  // Runs the game headless for `frames` frames; returns the flow state at the end.
  VirusGameState run(int frames, std::string* save_text = nullptr) {
    engine::ContextConfig config;
    config.data_folder = folder;
    config.start_date = engine::DateTime::from_parts(2026, 12, 23, 10, 15);
    config.asset_roots = {fs::path(SPLITFIRE_SOURCE_DIR) / "assets", fs::path(SPLITFIRE_BINARY_DIR) / "app/assets"};
    engine::Context context(config);
    VirusGameDataAdapter::Unload();
    splitfire::BuildGameScene(context);
    for (int i = 0; i < frames; ++i) context.frame(1.0 / 60);
    // The state and the save text are copied into locals while the scene still stands, since
    // ReleaseGameScene() comes before the return.
    VirusGameState state = VirusGameMrg::instance->State();
    if (save_text) *save_text = SaveToJson(PlayerDataManager::Instance().Data);
    splitfire::ReleaseGameScene();
    return state;
  }
};

TEST(GameStart, TenSecondsFromAFreshFolderReachTheTitleAndLeaveTheSaveFile) {
  GameRun game("splitfire-start-fresh");
  std::string in_memory;
  // 600 frames of 1/60 s make the ten seconds.
  EXPECT_EQ(game.run(600, &in_memory), VirusGameState::Upgrade);
  auto path = game.folder / "PlayerDataManger.Json";
  ASSERT_TRUE(fs::exists(path));
  std::string on_disk = engine::Storage(game.folder).read_all("PlayerDataManger.Json").value();
  // Equal text means the last write to disk already held everything the record held on the final
  // frame.
  EXPECT_EQ(on_disk, in_memory);
  PlayerSave parsed;
  EXPECT_TRUE(SaveFromJson(on_disk, parsed));
  EXPECT_EQ(parsed.tilizhi, 20);  // the first day's stamina, not the new record's 30
}

TEST(GameStart, ACorruptSaveIsKeptAsideAndTheGameStarts) {
  GameRun game("splitfire-start-corrupt");
  // The text stops inside a key, so it cannot parse as JSON. It has to be in place before run()
  // builds the game.
  engine::Storage(game.folder).write_all("PlayerDataManger.Json", "{\"jinbi\": 12, \"currGu");
  std::vector<std::string> warnings;
  engine::ScopedLogCapture capture([&](engine::LogLevel level, std::string_view line) {
    // Errors pass this filter too, so the single entry expected below also means that no error was
    // logged.
    if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  EXPECT_EQ(game.run(600), VirusGameState::Upgrade);
  int aside = 0;
  for (auto& entry : fs::directory_iterator(game.folder))
    if (entry.path().filename().string().starts_with("PlayerDataManger.Json.unreadable-")) {
      ++aside;
      EXPECT_EQ(engine::Storage(game.folder).read_all(entry.path().filename().string()).value(),
                "{\"jinbi\": 12, \"currGu");
    }
  EXPECT_EQ(aside, 1);
  // An ASSERT, because the next line indexes the first element.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("PlayerDataManger.Json"), std::string::npos);
  EXPECT_TRUE(fs::exists(game.folder / "PlayerDataManger.Json"));
}

}  // namespace
