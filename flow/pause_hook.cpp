#include "flow/pause_hook.h"

#include "engine/context.h"
#include "engine/input.h"
#include "flow/virus_game_mrg.h"
#include "player/virus_player.h"
#include "player/virus_player_move.h"
#include "ui/pause_card.h"

// After a revive the flow machine sits in None while the level goes on, so "in play" is read
// from the ship: the player steers it only during a level.
bool PauseHook::CanPause() const {
  const VirusGameMrg* flow = VirusGameMrg::instance;
  if (!flow || flow->isGameOver || context().time().time_scale() <= 0) return false;
  if (!VirusPlayer::instance) return false;
  const auto* move = VirusPlayer::instance->game_object().get_component<VirusPlayerMove>();
  return move && move->IsControl && VirusPlayer::instance->game_object().active_in_hierarchy();
}

void PauseHook::on_frame() {
  PauseCard* card = PauseCard::instance;
  if (!card) return;
  const engine::Input& in = context().input();
  const bool asked = in.key_down(engine::Key::P) || in.key_down(engine::Key::Pause);
  if (card->Paused()) {
    if (asked) card->Resume();
  } else if ((asked || in.focus_lost()) && CanPause()) {
    card->Pause();
  }
}
