// The wings of a weapon mount, moved by the ship's mount switch: held off to the sides while
// the mount waits, slid down and away when another mount comes in, snapped to the centre and
// spread to their places when this one comes in.
#pragma once

#include "engine/component.h"

namespace engine {
class GameObject;
}

class ViceWeaponEffect : public engine::Component {
 public:
  float leftEndX = -0.8f;
  float rightEndX = 0.8f;
  engine::GameObject* _leftWing = nullptr;
  engine::GameObject* _rightWing = nullptr;

  static constexpr float kReadyX = 8;
  static constexpr float kAwayY = -8;
  static constexpr float kSlideSeconds = 1;

  virtual void Ready();
  virtual void resetPos();
  virtual void FadeOut();
  virtual void FadeIn();
};
