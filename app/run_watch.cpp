#include "app/run_watch.h"

#include <algorithm>

#include "enemy/base_virus.h"
#include "enemy/virus_births.h"
#include "engine/context.h"
#include "flow/virus_game_mrg.h"
#include "save/player_data_manager.h"
#include "waves/virus_mrg.h"

namespace splitfire {

RunWatch::RunWatch(engine::Context& context, RunLimits limits) : context_(context), limits_(limits) {}

void RunWatch::AfterFrame() {
  const VirusGameState state =
      VirusGameMrg::instance ? VirusGameMrg::instance->State() : VirusGameState::None;
  if (state != state_) {
    if (state == VirusGameState::Settle) ++counts_.levels_cleared;
    if (state == VirusGameState::GameOver) ++counts_.deaths;
    // A revive puts the flow back to None with the ship in play; giving up goes to the title.
    if (state_ == VirusGameState::GameOver && state == VirusGameState::None) ++counts_.revives;
    state_ = state;
  }
  // Kills happen while the ship is out there; the clean-ups of a lost level happen with the
  // ship gone (the flow state alone does not tell: a start pressed early leaves it behind).
  const VirusGameMrg* mrg = VirusGameMrg::instance;
  const bool ship_out = mrg && mrg->VirusPlayer() && mrg->VirusPlayer()->active_in_hierarchy();
  CountKills(ship_out && state != VirusGameState::GameOver && !mrg->isGameOver);
  if (mrg) {
    const int bosses = PlayerDataManager::Instance().Data.jishaBoss;
    if (boss_kills_at_start_ < 0) boss_kills_at_start_ = bosses;
    counts_.boss_kills = bosses - boss_kills_at_start_;
  }
  counts_.kinds_seen = VirusBirths::All();
  counts_.peak_objects = std::max<std::uint64_t>(counts_.peak_objects, context_.scene().object_count());

  if (Done()) return;
  // The level counts once its settlement is over and the title is back, so the reward is in
  // the save when the run ends.
  const bool settled = state == VirusGameState::ShowTitle || state == VirusGameState::Upgrade;
  if (limits_.levels > 0 && counts_.levels_cleared >= limits_.levels && settled) stop_reason_ = "levels";
  if (limits_.seconds > 0 && context_.time().time() >= limits_.seconds) stop_reason_ = "seconds";
}

// A virus that left the spawner's live list dead, during play, was killed (splitting counts:
// the parent died).
void RunWatch::CountKills(bool in_play) {
  VirusMrg* spawner = VirusMrg::instance;
  now_.clear();
  if (spawner)
    for (engine::GameObject* v : spawner->_virusObjects) now_.push_back(v->id());
  counts_.peak_live_viruses = std::max(counts_.peak_live_viruses, static_cast<int>(now_.size()));
  if (in_play) {
    for (std::uint64_t id : live_) {
      if (std::find(now_.begin(), now_.end(), id) != now_.end()) continue;
      engine::GameObject* object = context_.scene().find(id);
      const BaseVirus* virus = object ? object->get_component<BaseVirus>() : nullptr;
      if (!object || (virus && virus->IsDeath)) ++counts_.kills;
    }
  }
  std::swap(live_, now_);
}

}  // namespace splitfire
