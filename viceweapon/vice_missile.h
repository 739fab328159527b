// Secondary weapon 4: a homing missile waiting on each side. Each interval the side in turn
// launches at the virus nearest the ship, if there is one; a side re-arms 2 s after firing.
#pragma once

#include "viceweapon/base_virus_vice_weapon.h"

class ViceBullet4 : public engine::Component {
 public:
  float _moveSpeed = 7;
  engine::GameObject* _tail = nullptr;
  viceweapon::Ref _target;
  engine::Vec3 _moveDir{0, 1, 0};
  float _damageValue = 0;
  bool _isEmit = false;

  static constexpr float kTurnRate = 2;
  static constexpr float kSplashRadius = 2;
  static constexpr float kMargin = 2;

  void Tail(bool shown);
  void Launch(engine::GameObject* target);

 protected:
  void on_frame() override;
  void on_trigger_enter(engine::Collider& other) override;
};

class VirusVice4Weapon : public BaseVirusViceWeapon {
 public:
  engine::GameObject* leftShootPos = nullptr;
  engine::GameObject* rightShootPos = nullptr;
  float _shootDuration = 5;
  float _totalTime = 0;
  bool _isleft = false;
  ViceBullet4* _leftBullet4 = nullptr;
  ViceBullet4* _rightBullet4 = nullptr;

  static constexpr float kRearmSeconds = 2;

  void Initi() override;
  void ReIniti() override {}
  void resetShesu() override;
  void OnUpdate() override;

 private:
  ViceBullet4* Waiting(ViceBullet4* missile, engine::GameObject* at) const;
  ViceBullet4* MakeMissile(engine::GameObject* at);
};
