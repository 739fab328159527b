// The muzzle picture (a pulsing ring, or the coin muzzle while bullets pay coins) and the
// revive marker, whose 3 s flash ends the ship's invincibility after a revive.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/component.h"

namespace engine {
class GameObject;
}

enum class ShootEffectEnum : std::int32_t { Normal = 0, Coin = 1 };

class VirusPlayerShootEffect : public engine::Component {
 public:
  static constexpr float kFlashSeconds = 3;

  engine::GameObject* _shootCoin = nullptr;
  engine::GameObject* _shootCircle = nullptr;
  engine::GameObject* _reviveObj = nullptr;  // not under this object: it shows while not firing too
  ShootEffectEnum _shootEffectEnum = ShootEffectEnum::Normal;
  int _num = 0;

  void InitiShootEffect(ShootEffectEnum shootEffectEnum);
  // Called by the ship every frame; the ring pulses one step per frame.
  void OnUpdate();
  bool IsShoot() const { return _isShoot; }
  void IsShoot(bool value);
  // Shows the revive marker for 3 s of game time, then hides it and runs callAction.
  void Flash(std::function<void()> callAction);

 protected:
  void on_create() override;

 private:
  bool _isShoot = false;
};
