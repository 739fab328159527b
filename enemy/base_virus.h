// The virus every damage source talks to. Bullets, weapons and other viruses find it on the
// object they touch (get_component<BaseVirus>()), check IsDeath, then call Injured; healers
// call StartCure/StopCure. Each kind derives from it (most through StandardVirus, which holds
// the behaviour the kinds share).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "foundation/rective_property.h"

namespace splitfire {

class VirusHealthBar;
class VirusMove;
class BaseVirusSprite;

// Birth record of one virus; the spawner fills one per virus.
struct VirusData {
  std::int32_t VirusColorLevel = 8;
  std::int32_t HealthValue = 1;
  float MoveSpeed = 0;
  engine::Vec3 MoveDirection{0, -1, 0};
  std::int32_t SplitLevel = 0;
};

// Marker of a healer, so that a healed virus can tell its healers apart.
class ICure {
 public:
  virtual ~ICure() = default;
};

class BaseVirus : public engine::Component {
 public:
  // A new value object at every birth: the health bar of the previous life must not keep
  // listening to this one.
  std::shared_ptr<RectiveProperty<float>> VirusHealth;
  BaseVirusSprite* VirusSprite = nullptr;
  bool IsDeath = false;
  float ScaleX = 1;
  std::int32_t SplitLevel = 0;
  std::int32_t CurColorLevel = 8;
  std::int32_t OriginColorLevel = 8;
  std::int32_t TotalHealth = 0;
  float jiansulv = 1;  // per template: speed factor the kinds apply right after birth

  // Hit slow-down: a hit divides the speed by jiansu2 for `timer` seconds.
  bool isJIanus = false;
  float timer = 1.3f;
  float jiansu2 = 3;
  float yuanben = 0;

  virtual splitfire::VirusHealthBar* HealthBar() const = 0;
  virtual splitfire::VirusMove* VirusMove() const = 0;
  virtual void RunAway() = 0;
  // A kill by damage passes (true, true, true, true); clean-ups pass all false.
  virtual void Death(bool isEffect, bool isDivide, bool isCoin, bool isProp);
  virtual void huifuSudu() = 0;
  virtual void Born(VirusData virusData);
  // Callers check IsDeath first and never hit a dead virus. isEffect asks for the hurt effect.
  virtual void Injured(float damageValue, bool isEffect) = 0;
  // Heals by up to healthValue, capped at TotalHealth; returns what was healed.
  virtual float StartCure(ICure* iCure, float healthValue);
  virtual void StopCure(ICure* iCure) = 0;

  // Spawns `count` children one size smaller at this position; the smallest size leaves none.
  void Divide(const std::string& virusName, int colorLevel, int count);

  float Health() const { return VirusHealth ? VirusHealth->Value() : 0.0f; }
  engine::Vec3 Position() const;

 protected:
  // The standard hit slow-down, for the kinds to call from Injured / on_physics_step.
  void BeginHitSlowDown();
  void StepHitSlowDown(float dt);
  // The swell of a hit (VirusHurtEffect), for the kinds' Injured when it asks for the effect.
  void StartHurtEffect();
};

}  // namespace splitfire
