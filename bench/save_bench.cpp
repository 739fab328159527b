// The game saves the whole player record every second while the day's running time counts,
// so a save must stay far below a frame. Measured: the JSON text alone, a whole SaveData
// (text plus the atomic write with its flushes to disk), one that changes nothing, and
// reading the record back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/storage.h"
#include "save/player_data_manager.h"
#include "save/save_binding.h"
#include "save/save_json.h"
#include "tests/save/full_record.h"

namespace {

std::filesystem::path TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "splitfire-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void BM_SaveToJson(benchmark::State& state) {
  PlayerSave record = FullPlayerRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = SaveToJson(record);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveToJson)->Unit(benchmark::kMicrosecond);

// The save files bound to a fresh folder, with the full record loaded.
struct BoundSave {
  BoundSave() : folder(TempFolder()), storage(folder) {
    BindSaveFiles(storage, clock, random);
    PlayerDataManager::Instance().Data = FullPlayerRecord();
  }
  ~BoundSave() {
    UnbindSaveFiles();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  engine::Storage storage;
  engine::ManualClock clock{engine::DateTime::from_parts(2026, 12, 23, 10, 15, 0)};
  engine::Random random{1};
};

void BM_SaveData(benchmark::State& state) {
  BoundSave bound;
  PlayerDataManager& m = PlayerDataManager::Instance();
  for (auto _ : state) {
    ++m.Data.jilu;
    if (!m.SaveData()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// A save that changes nothing, as when two rules save in the same frame: the text and a
// look at the file, no write.
void BM_SaveDataUnchanged(benchmark::State& state) {
  BoundSave bound;
  PlayerDataManager& m = PlayerDataManager::Instance();
  if (!m.SaveData()) state.SkipWithError("save failed");
  for (auto _ : state)
    if (!m.SaveData()) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveDataUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SaveFromJson(benchmark::State& state) {
  std::string text = SaveToJson(FullPlayerRecord());
  for (auto _ : state) {
    PlayerSave record;
    bool ok = SaveFromJson(text, record);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_SaveFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
