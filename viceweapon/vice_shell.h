// Secondary weapon 2: two cannons firing a growing shell in turn, angled slightly outward.
// A shell bursts on the first virus it touches or at the end of its range, hurting every
// virus within its radius.
#pragma once

#include "viceweapon/base_virus_vice_weapon.h"

class ViceBullet2 : public engine::Component {
 public:
  float _damageRadius = 1.3f;
  float _moveSpeed = 9;
  float _attackLength = 10;
  int _damageValue = 0;
  float _curMoveLength = 0;
  engine::Vec3 _direction{0, 1, 0};

  // Sets the flight direction (the shell's up axis follows it) and restarts its range.
  void Aim(engine::Vec3 direction);
  void Burst();

 protected:
  void on_frame() override;
  void on_trigger_enter(engine::Collider& other) override;
};

class VirusVice2Weapon : public BaseVirusViceWeapon {
 public:
  engine::GameObject* _leftShootPos = nullptr;
  engine::GameObject* _rightShootPos = nullptr;
  float _shootDuration = 5;
  engine::GameObject* juhuoL = nullptr;
  engine::GameObject* juhuoR = nullptr;
  float _totalTime = 0;
  bool _isLeft = true;

  static constexpr float kSpreadDegrees = 5;

  void Initi() override;
  void ReIniti() override {}
  void resetShesu() override;
  void OnUpdate() override;

 private:
  void Fire(bool left);
};
