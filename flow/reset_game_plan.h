// The revive panel, opened when the ship is destroyed: revive and go on, revive with the
// "king" boost after a rewarded ad, or give the run up. The game waits behind it (time
// scale 0) while a countdown runs in real time; when it runs out the run is given up.
#pragma once

#include "ui/ui_base.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class ResetGamePlan final : public UIBase {
 public:
  static inline ResetGamePlan* instance = nullptr;
  float countdown = 9;  // seconds of real time to decide
  engine::UiText* countdownText = nullptr;
  engine::UiImage* countdownRing = nullptr;

  using UIBase::OpenLayer;
  void OpenLayer(std::function<void()> action) override;
  void resetGames();
  void wangzheFuhuo();
  void guanggaofuhuo();
  void reStartGame();
  float Left() const { return left_; }

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_frame() override;

 private:
  float left_ = 0;
};
