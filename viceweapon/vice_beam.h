// Secondary weapon 3: twin beams that flash upward each interval, each cutting three
// vertical rays through the field, with blinking lights on the mount; and Jiguang, the
// contact damage of the beam emitters.
#pragma once

#include "viceweapon/base_virus_vice_weapon.h"

class ViceBullet3 : public engine::Component {
 public:
  engine::GameObject* leftPos = nullptr;
  engine::GameObject* rightPos = nullptr;
  float _damageValue = 0;

  static constexpr float kRayLength = 15;
  static constexpr float kFlashDelay = 0.1f;
  static constexpr float kFadeSeconds = 0.4f;

  void Flash();
  // Each virus on the three rays once: hurt when alive, a spark at its hit point either way.
  void Damage();

 protected:
  void on_create() override;
};

class Jiguang : public engine::Component {
 public:
  float damieji = 100;

 protected:
  void on_start() override;
  void on_trigger_enter(engine::Collider& other) override;
};

class VirusVice3Weapon : public BaseVirusViceWeapon {
 public:
  engine::GameObject* _lefMiniWing = nullptr;
  engine::GameObject* _rightMiniWing = nullptr;
  ViceBullet3* _viceBullet3 = nullptr;
  ViceBullet3* _viceBullet3_2 = nullptr;
  float _shootDuration = 5;
  float _totalTime = 0;
  int _num = 0;
  bool _isActive = true;

  void Initi() override;
  void ReIniti() override {}
  void resetShesu() override;
  void OnUpdate() override;
};
