#include "app/summary.h"

#include <fmt/format.h>

#include "app/demo_scene.h"
#include "engine/context.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "save/player_data_manager.h"
#include "save/save_json.h"

namespace splitfire {
namespace {

const char* StateName(VirusGameState state) {
  for (const auto& v : MirtStateMachine::FSMEnum<VirusGameState>::values)
    if (v.value == state) return v.name.data();
  return "?";
}

// The save file on disk parses and holds exactly the record in memory.
bool SaveMatches(engine::Context& context) {
  auto text = context.storage().read_all(std::string(PlayerDataManager::jsonName) + ".Json");
  if (!text) return false;
  return *text == SaveToJson(PlayerDataManager::Instance().Data);
}

}  // namespace

std::string RunSummary(engine::Context& context, std::uint64_t frames, double wall_seconds, bool demo) {
  std::string line = fmt::format(R"({{"frames":{},"game_seconds":{:.6f},"wall_seconds":{:.6f},"state_hash":"{:016x}")",
                                 frames, context.time().time(), wall_seconds, context.scene().state_hash());
  line += fmt::format(R"(,"objects":{})", context.scene().object_count());
  if (demo) {
    const auto* stats = demo_stats(context);
    line += fmt::format(R"(,"contacts":{}}})", stats ? stats->contacts : 0);
    return line;
  }
  auto* mrg = VirusGameMrg::instance;
  line += fmt::format(R"(,"state":"{}","level":{},"coins":{},"save_ok":{}}})",
                      mrg ? StateName(mrg->State()) : "none", VirusGameDataAdapter::GetLevel(),
                      PlayerDataManager::Instance().Data.jinbi, SaveMatches(context) ? "true" : "false");
  return line;
}

}  // namespace splitfire
