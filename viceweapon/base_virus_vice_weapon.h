// The common shape of the ship's secondary weapons and what they share: the saved slot they
// read their strength from, the firing-interval rules, the one-shot-per-frame timer, damage
// on viruses (counted for the run's figures), and the pools their shots come from.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "save/player_save.h"

namespace engine {
class Collider;
class GameObject;
class Scene;
}  // namespace engine

namespace splitfire {
class BaseVirus;
}

class VirusPlayer;

class BaseVirusViceWeapon : public engine::Component {
 public:
  bool IsUpdate = false;  // the weapon acts only while the ship fires

  virtual void Initi() = 0;       // arm and reset; re-reads the interval
  virtual void ReIniti() = 0;     // the ship died
  virtual void resetShesu() = 0;  // recompute the firing interval
  virtual void OnUpdate() {}      // the ship's per-frame call

  // Which entry of fuwuqiList this weapon reads (its mount index, 1..8).
  int slot = 0;

 protected:
  // The weapon's saved entry, read each time: the shop may upgrade it between shots.
  FuwuqiBean Fuwuqi() const;
  // The ship's base interval (jisuanshesu) and base charge time (jisuanshesu2).
  float BaseInterval() const;
  float BaseCharge() const;
};

namespace viceweapon {

// An object held across frames by id: a pooled virus may be put away, a scene torn down.
class Ref {
 public:
  Ref() = default;
  explicit Ref(engine::GameObject* go);
  engine::GameObject* get() const;  // null once destroyed
  bool Alive() const;               // exists and is active in the scene
  void reset() { *this = Ref(); }

 private:
  engine::Scene* scene_ = nullptr;
  unsigned long long id_ = 0;
};

// max(0.1, base - lv / divisor), the divisions in floating point.
float FiringInterval(float base, int lv, float divisor);
// base + lv / 10: the drones and blades charge slower as the level grows.
float ChargePeriod(float base, int lv);

// The shared timer: adds dt and, once the sum is above the duration (or reaches it, for
// `orEqual`), takes one duration off and reports a shot. At most one shot per call.
bool Tick(float& totalTime, float duration, float dt, bool orEqual = false);

// The saved entry of a slot; an unfilled list reads as the rollover would fill it.
FuwuqiBean SavedSlot(int slot);

// The virus on a collider's object, or null (a collider that is not a virus body).
splitfire::BaseVirus* VirusOf(const engine::Collider& collider);
bool IsVirus(const engine::Collider& collider);
// Deals damage without the hurt effect to a virus that is not dead; true when dealt.
bool Hurt(splitfire::BaseVirus* virus, float damage);
// Damage events dealt by secondary weapons since the game context began.
int Hits();

// Pool helpers: a bullet or effect at a world position (null when the name is unknown).
engine::GameObject* SpawnBullet(const std::string& name, engine::Vec3 at);
void DespawnBullet(engine::GameObject& bullet);
// A shot from the bullet pool held at a shoot point (its local origin, no rotation), or null.
engine::GameObject* SpawnAt(const std::string& name, engine::GameObject* at);
// Whether a held shot still waits at its shoot point (not released, not put back).
bool WaitsAt(const engine::Component* shot, bool released, const engine::GameObject* at);
engine::GameObject* SpawnEffect(const std::string& name, engine::Vec3 at, float scale = 1);
void Sound(const char* name);

}  // namespace viceweapon
