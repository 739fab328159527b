// The game saves the whole player record every second while the day's running time counts,
// so a save must stay far below a frame. Measured: the JSON text alone, a whole SaveData
// (text plus the atomic write with its flushes to disk), and reading the record back.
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

void BM_SaveData(benchmark::State& state) {
  std::filesystem::path folder = TempFolder();
  engine::Storage storage(folder);
  engine::ManualClock clock(engine::DateTime::from_parts(2026, 12, 23, 10, 15, 0));
  engine::Random random(1);
  BindSaveFiles(storage, clock, random);
  PlayerDataManager& m = PlayerDataManager::Instance();
  m.Data = FullPlayerRecord();
  for (auto _ : state) {
    ++m.Data.jilu;
    if (!m.SaveData()) state.SkipWithError("save failed");
  }
  UnbindSaveFiles();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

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
