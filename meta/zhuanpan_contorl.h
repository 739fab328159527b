// The prize wheel. A spin draws its prize first, then turns the wheel several times round
// with an easing that slows it down onto that prize; the prize popup pays it. The first spin
// of a day is free; later ones are paid for by watching a rewarded ad.
#pragma once

#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiButton;
}  // namespace engine

class ZhuanpanContorl final : public UIBase {
 public:
  static inline ZhuanpanContorl* instance = nullptr;

  engine::GameObject* zhuanpan = nullptr;   // the wheel, turned about its own centre
  engine::GameObject* free_ = nullptr;      // the spin button's free look
  engine::GameObject* lookVideo = nullptr;  // its look when a spin costs an ad
  engine::GameObject* tishi = nullptr;      // the mark of a free spin
  engine::UiButton* guanbi = nullptr;       // the close button, out of use while the wheel turns
  float spinSeconds = 4.0f;
  int fullTurns = 5;

  bool isZhuanpanxuanzhuan = false;  // a spin is running (until 0.3 s after it stopped)
  int zhongjiangzhi = 0;

  void OpenLayer() override;
  using UIBase::OpenLayer;
  // The spin button.
  void Kaishixuanzhuan();
  // The close button; refused while the wheel turns, so a prize is never lost.
  void closeButton();

  // The wheel's angle in whole degrees (0..359).
  int Angle() const;

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  void Spin();
  void Stopped();
  void ShowLooks();
};
