#include "flow/virus_game_data_adapter.h"

#include <limits>
#include <optional>

#include "engine/log.h"

namespace {

std::optional<VirusGameData> g_gameData;  // `_gameData`: absent until Load

// Counters wrap as 32-bit integers do rather than being undefined on overflow.
int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

// A read or write before Load is an ordering fault of the caller; rather than fail somewhere
// deep in play, it gets a fresh record and one log line that names the fault.
VirusGameData& VirusGameDataAdapter::GameData() {
  if (!g_gameData) {
    engine::log_warning("VirusGameDataAdapter used before Load(); starting from a fresh record");
    g_gameData.emplace();
  }
  return *g_gameData;
}

void VirusGameDataAdapter::Load() {
  g_gameData.emplace();
  CurDifficultLevel = DifficultLevel::Difficult;
}

bool VirusGameDataAdapter::IsLoaded() { return g_gameData.has_value(); }

void VirusGameDataAdapter::Unload() {
  g_gameData.reset();
  CurDifficultLevel = DifficultLevel::Simple;
}

int VirusGameDataAdapter::GetLevel() { return GameData().Level; }
void VirusGameDataAdapter::setLevel(int leve) { GameData().Level = leve; }
void VirusGameDataAdapter::AddLevel() { GameData().Level = WrapAdd(GameData().Level, 1); }

int VirusGameDataAdapter::GetTotalCoin() { return GameData().TotalCoin; }
void VirusGameDataAdapter::setCoin(int jinbi) { GameData().TotalCoin = jinbi; }
void VirusGameDataAdapter::AddTotalCoin(int value) {
  GameData().TotalCoin = WrapAdd(GameData().TotalCoin, value);
}

void VirusGameDataAdapter::MinusTotalCoin(int value) {
  auto& data = GameData();
  std::int64_t result = static_cast<std::int64_t>(data.TotalCoin) - value;
  if (result > 0 && result <= std::numeric_limits<int>::max()) data.TotalCoin = static_cast<int>(result);
}

int VirusGameDataAdapter::GetCurLevelCoin() { return GameData().CurLevelCoin; }
void VirusGameDataAdapter::AddLevelCoin(int value) {
  GameData().CurLevelCoin = WrapAdd(GameData().CurLevelCoin, value);
}
void VirusGameDataAdapter::ResetLevelCoin() { GameData().CurLevelCoin = 0; }
