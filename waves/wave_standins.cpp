#include "waves/wave_standins.h"

#include "foundation/game_context.h"

namespace splitfire {

void WaveStandIns::Reset() {
  IsGameOver = nullptr;
  SetGameOver = nullptr;
  VirusPlayer = nullptr;
  WaveBanner = nullptr;
  BociShow = nullptr;
  BossBarInit = nullptr;
  BossBarShow = nullptr;
  IsPerkPanelOpen = nullptr;
  BossFanfareStart = nullptr;
  BossFanfareStop = nullptr;
  RemoveAllProps = nullptr;
  HideMainPanel = nullptr;
  ResetRewardPerks = nullptr;
  gameOver_ = false;
}

void WaveStandIns::EnsureReset() {
  static const bool registered = [] {
    RegisterGameReset(&WaveStandIns::Reset);
    return true;
  }();
  (void)registered;
}

}  // namespace splitfire
