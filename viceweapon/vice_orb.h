// Secondary weapon 1: two rotors and a charging orb on each side. An orb grows on the ship
// until it is released, then flies straight up, piercing every virus its damage outlasts.
#pragma once

#include "viceweapon/base_virus_vice_weapon.h"

class ViceBullet1 : public engine::Component {
 public:
  float _moveSpeed = 8;
  bool _isEmit = false;
  bool _isReady = false;
  bool _isReverse = false;
  float _damageValue = 0;
  int _num = 0;
  engine::Vec3 _origin{0.25f, 0.25f, 1};
  engine::Vec3 _end{0.28f, 0.28f, 1};

  static constexpr float kChargeSeconds = 2;
  static constexpr float kStartScale = 0.05f;
  static constexpr float kFlightScale = 0.55f;
  static constexpr float kTopY = 12;

  void StartCharge();
  void Emit();

 protected:
  void on_frame() override;
  void on_trigger_enter(engine::Collider& other) override;
};

class VirusVice1Weapon : public BaseVirusViceWeapon {
 public:
  engine::GameObject* _leftminWing = nullptr;
  engine::GameObject* _rightminWing = nullptr;
  engine::GameObject* _leftShootPos = nullptr;
  engine::GameObject* _rightShootPos = nullptr;
  float _shootDuration = 5;
  ViceBullet1* _leftBullet = nullptr;
  ViceBullet1* _rightBullet = nullptr;
  float _totalTime = 0;
  bool _isLeftShoot = true;

  static constexpr float kRotorSpeed = 600;

  void Initi() override;
  void ReIniti() override { Initi(); }
  void resetShesu() override;
  void OnUpdate() override;

 private:
  // The orb still waiting at a shoot point, or null.
  ViceBullet1* Waiting(ViceBullet1* orb, engine::GameObject* at) const;
  ViceBullet1* MakeOrb(engine::GameObject* at);
};
