// The parts of one main-gun bullet: its flight (fan out to its lane in 0.15 s, then straight
// up at the saved bullet speed), its hit on a virus, and the damage number a hit shows. The
// wingman's bullets are the same.
#pragma once

#include <string>

#include "engine/component.h"

class VirusPlayerBulletMove : public engine::Component {
 public:
  static constexpr float kSectorTime = 0.15f;

  float _threshold = 11.5f;  // recycled above this height
  bool _isSector = false;
  float _totalTime = 0;
  float _borderX = 0;
  float _startX = 0;

  void InitiDir(float borderX, bool isSector);
  // One frame of flight; on_frame passes the frame time.
  void Step(float deltaTime);

 protected:
  void on_frame() override;
};

class VirusBulletDamage : public engine::Component {
 public:
  int _damageValue = 0;
  std::string dameji = "Shanghai";  // the damage-number template
  std::string hitEffect = "HitEffect";

  void Initi(int damageValue) { _damageValue = damageValue; }

 protected:
  void on_trigger_enter(engine::Collider& other) override;
};

// The number a hit shows; created per hit and gone 0.5 s later.
class ShanghaiScript : public engine::Component {
 public:
  int shanghai = 0;

 protected:
  void on_start() override;
  void on_frame() override;

 private:
  float _age = 0;
};

// Sends a pooled effect back to the effect pool a fixed time after it came out.
class EffectRecycle : public engine::Component {
 public:
  float delay = 0.35f;

 protected:
  void on_enable() override;
  void on_disable() override;
};
