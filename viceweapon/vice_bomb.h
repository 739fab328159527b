// Secondary weapon 7: its wings tilt open and it lobs a slow, swelling bomb that bursts on
// the first virus it touches, hurting and stunning every virus around.
#pragma once

#include "viceweapon/base_virus_vice_weapon.h"

class ViceBullet7 : public engine::Component {
 public:
  float _moveSpeed = 4;
  float _attackRadius = 2.2f;
  float _damageValue = 0;

  static constexpr float kGrowRate = 10;
  static constexpr float kTopY = 13;

 protected:
  void on_frame() override;
  void on_trigger_enter(engine::Collider& other) override;
};

class VirusVice7Weapon : public BaseVirusViceWeapon {
 public:
  engine::GameObject* _lefWing = nullptr;
  engine::GameObject* _righWing = nullptr;
  engine::GameObject* _shootPos = nullptr;
  engine::GameObject* _leftEffect = nullptr;
  engine::GameObject* _rightEffect = nullptr;
  float _shootDuration = 5;
  float _totalTime = 0;

  static constexpr float kTiltDegrees = 15;
  static constexpr float kTiltSeconds = 0.5f;
  static constexpr float kCloseAfter = 0.8f;

  void Initi() override;
  void ReIniti() override {}
  void resetShesu() override;
  void OnUpdate() override;

 private:
  void Fire();
  void Glows(bool shown);
};
