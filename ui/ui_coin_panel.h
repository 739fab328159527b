// The total-coin counter at the top of the title and settlement screens. The settlement's
// coin burst flies into it; its count then rolls up to the new total with a run of coin sounds.
#pragma once

#include <vector>

#include "engine/math.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

class UICoinPanel final : public UI::BasePanel,
                          public Tool::IEventListener<Events::UIVirusAddTotalCoinEvent> {
 public:
  static inline UICoinPanel* instance = nullptr;
  // Where the frame rests when shown, and where it waits above the screen.
  static constexpr engine::Vec2 kShown{-300, 860};
  static constexpr float kHiddenY = 1100;

  engine::GameObject* _coinBg = nullptr;
  engine::GameObject* coinParent = nullptr;
  engine::UiText* _coinText = nullptr;
  engine::UiText* zhuangtaiWenben = nullptr;

  float _lastCoin = 0;
  bool _isLerp = false;
  bool _isSet = false;
  float _totalTime = 0;
  int _num = 0;

  void Active() override;
  void UnActive() override;
  void SetCoinText();
  void OnEvent(Events::UIVirusAddTotalCoinEvent e) override;

  int CoinsInFlight() const { return in_flight_; }
  int CoinSounds() const { return sounds_; }

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_enable() override;
  void on_disable() override;
  void on_frame() override;

 private:
  void PlayCoinSound();
  std::vector<engine::GameObject*> idle_coins_;
  int in_flight_ = 0;
  int sounds_ = 0;
};
