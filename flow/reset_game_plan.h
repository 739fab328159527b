// The revive panel, opened when the ship is destroyed: revive and go on, revive with the
// "king" boost after a rewarded ad, or give the run up. The game waits behind it (time
// scale 0) for as long as the player takes: only one of the three choices closes it.
#pragma once

#include "ui/ui_base.h"

class ResetGamePlan final : public UIBase {
 public:
  static inline ResetGamePlan* instance = nullptr;

  void resetGames();
  void wangzheFuhuo();
  void guanggaofuhuo();
  void reStartGame();

 protected:
  void on_create() override;
  void on_destroy() override;
};
