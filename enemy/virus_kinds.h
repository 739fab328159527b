// The kinds that act on themselves: their rhythm, motion, size and shield. Each keeps the
// shared injury, heal and death of StandardVirus and adds its own per-frame rule; the
// template gives each its parts (child objects) by the names below.
#pragma once

#include <vector>

#include "enemy/standard_virus.h"
#include "engine/tween.h"

namespace engine {
class Transform;
}

namespace splitfire {

class VirusFadeAction;
class VirusScaleAction;

// The plain virus: its two decorative parts turn against each other.
class NormalVirus : public StandardVirus {
 public:
  engine::Transform* _top = nullptr;
  engine::Transform* _bottom = nullptr;

  void RunAway() override;
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  float dt_ = 0;
};

// Cruises, and every 6 to 10 s bursts to double speed for 1.5 s, then sinks back.
class FastVirus : public StandardVirus {
 public:
  engine::Transform* _virus1 = nullptr;
  engine::Transform* _virus2 = nullptr;
  float _duration = 0;
  float _totalTime = 0;
  float _speedTime = 0;
  float _rotateSpeed = 300;
  float _speedMul = 1;
  bool _isSpeed = false;

  void Born(VirusData virusData) override;
  void RunAway() override;
  // One frame: RunAway, then the burst step.
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  float dt_ = 0;
};

// Turns its part by 60° every 3 s; its hard bounce lives in VirusCollision.
class CollisionVirus : public StandardVirus {
 public:
  engine::Transform* _rotateTransform = nullptr;
  float _rotateDuration = 3;
  float _totalTime = 0;
  float _totalAngle = 60;
  bool _isRotate = false;

  void Born(VirusData virusData) override;
  void RunAway() override;  // the turn step
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  float dt_ = 0;
};

// Wanders 3 to 4 s, then hunts the ship 10 to 20 s with its outer parts faded out.
class TrackingVirus : public StandardVirus {
 public:
  std::vector<VirusFadeAction*> _fadeTransform;
  float _trackDuration = 0;
  float _wanderDuration = 0;
  float _totalTime = 0;
  bool _isTracking = false;

  void Born(VirusData virusData) override;
  void RunAway() override;  // starts a hunt
  void Step(float dt);

 protected:
  void on_frame() override;
};

// Swells to twice its size and back every 3 s.
class ExpansionVirus : public StandardVirus {
 public:
  engine::Transform* rotateTransform = nullptr;
  float _runAwayDuration = 3;
  float _totalTime = 0;
  float _scale = 1;

  void Born(VirusData virusData) override;
  void RunAway() override;  // starts a swell
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  void SetScale(float t);
  engine::Sequence swell_;
};

// Splits into three; its scale parts breathe.
class ThreePointsVirus : public StandardVirus {
 public:
  ThreePointsVirus() { childCount = 3; }
  std::vector<VirusScaleAction*> _scaleActions;

  void Born(VirusData virusData) override;
  void RunAway() override;

 protected:
  void on_frame() override { RunAway(); }
};

// Points its parts along its motion and pulses its launcher every 5 s.
class LaunchVirus : public StandardVirus {
 public:
  engine::Transform* _lanuch = nullptr;
  engine::Transform* _virus = nullptr;
  float _totalTime = 0;
  float _lanuchDuration = 5;

  void Born(VirusData virusData) override;
  void RunAway() override;  // the pulse
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  engine::Sequence pulse_;
};

// Shielded and untouchable 2 to 4 s, then open 5 to 10 s, and again; no health number.
class DefendingVirus : public StandardVirus {
 public:
  std::vector<VirusFadeAction*> _fadeViruss;
  bool _invincible = true;
  bool _isFaded = false;
  float _invincibleDuration = 0;
  float _noinvincibleDuration = 0;
  float _totalTime = 0;

  void Born(VirusData virusData) override;
  void RunAway() override;
  void Injured(float damageValue, bool isEffect) override;
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  void HideHealthBar();
  engine::Tween settle_;
};

}  // namespace splitfire
