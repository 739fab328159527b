/*
 * Routes the game-over flag and the ship lookup to the flow controller while one exists, otherwise
 * to a local flag or null.
 */
#include "waves/wave_standins.h"

#include "flow/virus_game_mrg.h"
#include "foundation/game_context.h"

namespace splitfire {

bool WaveStandIns::GameOver() {
  return VirusGameMrg::instance ? VirusGameMrg::instance->isGameOver : gameOver_;
}

void WaveStandIns::GameOver(bool value) {
  if (VirusGameMrg::instance)
    VirusGameMrg::instance->isGameOver = value;
  else
    gameOver_ = value;
}

engine::GameObject* WaveStandIns::Player() {
  // An assigned call wins over the flow controller, even when it returns null.
  if (VirusPlayer) return VirusPlayer();
  return VirusGameMrg::instance ? VirusGameMrg::instance->VirusPlayer() : nullptr;
}

void WaveStandIns::Reset() {
  VirusPlayer = nullptr;
  WaveBanner = nullptr;
  IsPerkPanelOpen = nullptr;
  BossFanfareStart = nullptr;
  BossFanfareStop = nullptr;
  gameOver_ = false;
}

void WaveStandIns::EnsureReset() {
  // The static initialiser runs once, so repeated calls register Reset a single time.
  static const bool registered = [] {
    RegisterGameReset(&WaveStandIns::Reset);
    return true;
  }();
  (void)registered;
}

}  // namespace splitfire
