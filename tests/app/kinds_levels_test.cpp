// The bot plays the levels where every kind but the dart thrower is in the plan, from a save
// prepared at level 66 with a ship strong enough to clear them: every kind the plans named was
// born, nothing logged an error, and the save lists the kinds met.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/autoplay/autoplay_bot.h"
#include "app/game_scene.h"
#include "app/run_watch.h"
#include "enemy/virus_types.h"
#include "engine/context.h"
#include "engine/log.h"
#include "flow/virus_game_data_adapter.h"
#include "save/player_data_manager.h"
#include "save/save_json.h"
#include "waves/wave_virus_data.h"

namespace fs = std::filesystem;

namespace {

// Writes a save at level 66, lets the bot play on it until five levels are cleared, then compares
// three records of the same run: the kinds the wave plans named, the kinds the run watch counted,
// and the list in the player's save. The save file must exist before the context and scene are
// built, and the results are copied out before the scene is released.
TEST(KindsLevels, TheBotPlaysLevels66To70AndEveryPlannedKindIsBornAndRecorded) {
  // mkdtemp overwrites the X's in place, so it needs a writable string, and the result is a folder
  // no other run shares.
  std::string pattern = (fs::temp_directory_path() / "splitfire-kinds-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
  const fs::path folder = pattern;
  {
    PlayerSave record;
    record.currGuanqia = 66;
    record.tilizhi = 100;
    record.playerAtk = 100000;
    // The same moment as config.start_date below, so the save is dated to the day the game starts
    // on.
    record.dangtian = "2026-01-01 12:00:00";
    std::FILE* file = std::fopen((folder / "PlayerDataManger.Json").c_str(), "w");
    ASSERT_NE(file, nullptr);
    const std::string text = SaveToJson(record);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  std::vector<std::string> errors;
  std::set<std::string> planned, seen;
  splitfire::RunCounts counts;
  std::vector<std::string> saved;
  {
    // In place before the context is made, so errors logged while the scene is built count as
    // well.
    engine::ScopedLogCapture capture([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    engine::ContextConfig config;
    config.seed = 66;
    config.data_folder = folder;
    config.start_date = engine::DateTime::from_parts(2026, 1, 1, 12);
    config.asset_roots = {fs::path(SPLITFIRE_SOURCE_DIR) / "assets"};
    config.language = "en-US";
    engine::Context context(config);
    VirusGameDataAdapter::Unload();
    splitfire::BuildGameScene(context);
    // Five clears starting from 66 cover levels 66 to 70; the zero sets no limit in seconds.
    splitfire::RunWatch watch(context, {5, 0});
    context.add_phase_hook(engine::FramePhase::EndOfFrame, [&] {
      watch.AfterFrame();
      // Gathered after every frame because the plan changes from level to level; the set drops the
      // repeats.
      for (splitfire::VirusName name : splitfire::WaveVirusDataAdapter::VirusNames())
        planned.insert(std::string(splitfire::ToString(name)));
    });
    splitfire::autoplay::AutoplayBot::Install(context);
    // At most 72,000 frames, twenty minutes at 60 a second, so a bot that gets stuck ends in a
    // failed level count instead of an endless loop.
    for (int frame = 0; frame < 60 * 60 * 20 && !watch.Done(); ++frame) context.frame(1.0 / 60);
    counts = watch.Counts();
    saved = PlayerDataManager::Instance().Data.bingduList;
    splitfire::ReleaseGameScene();
  }
  fs::remove_all(folder);

  EXPECT_EQ(counts.levels_cleared, 5);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Without this floor, an empty plan would let the loop below pass without checking anything.
  ASSERT_GE(planned.size(), 15u);
  for (const std::string& kind : planned) {
    EXPECT_GT(counts.kinds_seen[kind], 0) << kind << " was planned but never born";
    EXPECT_NE(std::find(saved.begin(), saved.end(), kind), saved.end()) << kind << " is not in the save";
  }
}

}  // namespace
