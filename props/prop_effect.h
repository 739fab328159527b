// A power-up object left lying blinks out: steady for a while, then two seconds of blinking,
// then back to the prop pool.
#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class PropEffect : public engine::Component {
 public:
  static constexpr float kBlinkSeconds = 2;
  static constexpr float kDimAlpha = 80.0f / 255.0f;
  static constexpr float kHaloDegreesPerSecond = 90;

  engine::GameObject* rotateObj = nullptr;
  engine::GameObject* propObj = nullptr;
  int _num = 0;
  float _totalTime = 0;
  float _duration = 5;
  bool _isUpdate = true;

  void Initi(float duration);

 protected:
  void on_enable() override { Initi(5); }
  void on_frame() override;

 private:
  engine::Sprite* _spriteRenderer = nullptr;
};
