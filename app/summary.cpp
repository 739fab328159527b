/*
 * Builds the summary line by appending fragments to one string. Each later fragment brings its own
 * leading comma, so the opening brace and the frame count must come first, and the closing brace
 * is added by the branch that ends the line: a demo run stops after its contacts, a game run goes
 * on to the save check. Figures are read from the save record, the counts passed in and the live
 * singletons at the moment of the call, and a singleton that does not exist gives a default, so
 * the game line keeps its fields.
 */
#include "app/summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "app/demo_scene.h"
#include "app/run_watch.h"
#include "app/summary_menus.h"
#include "engine/context.h"
#include "engine/frame_stats.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "meta/daily_tally.h"
#include "player/virus_player.h"
#include "player/virus_player_move.h"
#include "props/prop_stats.h"
#include "save/player_data_manager.h"
#include "save/save_json.h"
#include "ui/main_button.h"
#include "ui/pause_card.h"
#include "ui/shipei_manager.h"
#include "viceweapon/base_virus_vice_weapon.h"

namespace splitfire {
namespace {

// Searches the enum's own name table; a value not in it gives "?".
const char* StateName(VirusGameState state) {
  for (const auto& v : MirtStateMachine::FSMEnum<VirusGameState>::values)
    if (v.value == state) return v.name.data();
  return "?";
}

// The save file on disk parses and holds exactly the record in memory.
bool SaveMatches(engine::Context& context) {
  // Compares the text byte for byte with a fresh serialisation, so a change in memory that has not
  // been written yet gives false, as does a file that cannot be read.
  auto text = context.storage().read_all(std::string(PlayerDataManager::jsonName) + ".Json");
  if (!text) return false;
  return *text == SaveToJson(PlayerDataManager::Instance().Data);
}

// What the daily features hold and paid out during the run.
std::string DailyFigures() {
  // The first two figures are what the save record holds now; the other six come from the tally.
  const PlayerSave& r = PlayerDataManager::Instance().Data;
  const DailyTally& t = DailyTally::Get();
  return fmt::format(
      R"(,"diamonds":{},"signin_days":{},"tasks_claimed":{},"bounties_claimed":{},"wheel_spins":{},)"
      R"("lottery_draws":{},"wheel_ad_spins":{},"gifts_doubled":{})",
      r.zhuanshi, r.qiandaoTianshu, t.tasksClaimed, t.bountiesClaimed, t.wheelSpins, t.lotteryDraws,
      t.wheelAdSpins, t.giftsDoubled);
}

// Wall-clock figures: they differ run to run, unlike everything else in the line.
std::string FrameTimesField(engine::Context& context) {
  const auto* s = engine::FrameStats::find(context);
  if (!s) return {};
  std::string field;
  // Quantiles need at least one recorded frame. The first-frame time is tested apart from them, so
  // the line may carry either field, both or neither.
  if (s->count() > 0)
    field = fmt::format(R"(,"frame_ms":{{"p50":{:.2f},"p95":{:.2f},"p99":{:.2f},"max":{:.2f}}})",
                        s->quantile(0.5), s->quantile(0.95), s->quantile(0.99), s->max());
  if (s->first_frame_ms) field += fmt::format(R"(,"first_frame_ms":{:.0f})", *s->first_frame_ms);
  return field;
}

}  // namespace

std::string RunSummary(engine::Context& context, std::uint64_t frames, double wall_seconds, bool demo,
                       const RunCounts* counts) {
  // Doubled braces print as single ones in fmt. The hash is a quoted string, as many JSON readers
  // would round a large 64-bit number; it is padded to sixteen hex digits, so 255 prints as
  // 00000000000000ff.
  std::string line =
      fmt::format(R"({{"frames":{},"game_seconds":{:.6f},"wall_seconds":{:.6f},"state_hash":"{:016x}")",
                  frames, context.time().time(), wall_seconds, context.scene().state_hash());
  line += fmt::format(R"(,"objects":{})", context.scene().object_count()) + FrameTimesField(context);
  if (demo) {
    const auto* stats = demo_stats(context);
    line += fmt::format(R"(,"contacts":{}}})", stats ? stats->contacts : 0);
    return line;
  }
  auto* mrg = VirusGameMrg::instance;
  // Without counts a zeroed set stands in, so the fields below need no null test.
  const RunCounts c = counts ? *counts : RunCounts{};
  line += fmt::format(
      R"(,"state":"{}","levels_cleared":{},"level":{},"coins":{},"kills":{},"deaths":{},"revives":{})",
      mrg ? StateName(mrg->State()) : "none", c.levels_cleared, VirusGameDataAdapter::GetLevel(),
      PlayerDataManager::Instance().Data.jinbi, c.kills, c.deaths, c.revives);
  line += fmt::format(R"(,"boss_kills":{})", c.boss_kills);
  line += DailyFigures();
  const PlayerSave& r = PlayerDataManager::Instance().Data;
  // Counts unlocked entries after the first, which is left out: flags 1, 1, 0, 1 give 2. The min
  // keeps the start from passing the end when the list is empty.
  line += fmt::format(R"(,"weapons_owned":{})",
                      std::count_if(r.fuwuqiList.begin() + std::min<std::size_t>(1, r.fuwuqiList.size()),
                                    r.fuwuqiList.end(), [](const FuwuqiBean& s) { return s.isjiesuo; }));
  line += ShopFigures();
  std::string kinds;
  for (const auto& [name, born] : c.kinds_seen)
    kinds += fmt::format(R"({}"{}":{})", kinds.empty() ? "" : ",", name, born);
  line += fmt::format(R"(,"kinds_seen":{{{}}})", kinds);
  line += fmt::format(R"(,"pickups":{},"powerups":{{)", PropStats::pickups);
  // The exchange hands out the empty separator once and a comma from then on, so two entries a and
  // b print as "a":1,"b":2. The brace opened just above is closed after the loop, which leaves {}
  // when there are none.
  for (const char* sep = ""; const auto& [name, starts] : PropStats::powerups)
    line += fmt::format(R"({}"{}":{})", std::exchange(sep, ","), name, starts);
  line += "}";
  // Slot 0 stands for no weapon, whether the player is absent or has none current.
  const BaseVirusViceWeapon* weapon =
      VirusPlayer::instance ? VirusPlayer::instance->CurViceWeapon() : nullptr;
  line += fmt::format(R"(,"weapon":{},"weapon_hits":{})", weapon ? weapon->slot : 0, viceweapon::Hits());
  const auto* move =
      VirusPlayer::instance ? VirusPlayer::instance->game_object().get_component<VirusPlayerMove>() : nullptr;
  line += fmt::format(R"(,"arrow_key_presses":{})", move ? move->keyMoves : 0);
  line += MenuFigures() + SettingsFigures(context.scene());
  const auto* confirm = context.scene().find_object_of_type<ui_kit::ConfirmKey>(true);
  line += fmt::format(R"(,"pauses":{},"confirm_presses":{})",
                      PauseCard::instance ? PauseCard::instance->pauses : 0, confirm ? confirm->presses : 0);
  line += fmt::format(R"(,"pause_quits":{},"focus_pauses":{})",
                      PauseCard::instance ? PauseCard::instance->quits : 0,
                      PauseCard::instance ? PauseCard::instance->focusPauses : 0);
  // Indexed by the enum's value, so these names must keep the order of ScreenShape and grow with
  // it. Without a manager the shape reads as standard.
  constexpr const char* kShapes[] = {"tall", "standard", "wide"};
  line += fmt::format(R"(,"screen":"{}")",
                      kShapes[static_cast<int>(ShipeiManager::instance ? ShipeiManager::instance->shape
                                                                       : ScreenShape::Standard)]);
  // The present object count can exceed the peak passed in, above all when no counts were given
  // and that peak is 0: a peak of 120 with 150 objects now prints 150.
  line += fmt::format(R"(,"peak_live_viruses":{},"peak_objects":{},"save_ok":{}}})", c.peak_live_viruses,
                      std::max<std::uint64_t>(c.peak_objects, context.scene().object_count()),
                      SaveMatches(context) ? "true" : "false");
  return line;
}

}  // namespace splitfire
