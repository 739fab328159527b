// The power-up buffs a virus carries: speed-up, growth and weakening. Each ramps its factor in
// while its power-up runs and back out after the stop, then removes itself; a buff divides out
// its previous factor before applying the new one, so kinds (and the paralysis) multiply.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace splitfire {

class VirusMove;
class VirusBuffMrg;

// The buff numbers, in the order of the spawner's three lists.
enum class VirusBuffKind : int { Active = 1, Bigger = 2, Weaken = 3 };

class BaseVirusBuff {
 public:
  BaseVirusBuff(engine::GameObject& target, VirusBuffKind kind);
  virtual ~BaseVirusBuff() = default;
  virtual void OnUpdate(float dt) = 0;
  virtual void Stop() { _isActive = false; }

  engine::GameObject* Target;
  VirusBuffKind VirusPropEnum;
  // The factor now applied (1: none).
  float Factor() const { return factor_; }

 protected:
  // Ramps the factor towards `peak` at `rate` per second while active and back to 1 after the
  // stop; false once it is back (the buff then removes itself).
  bool Ramp(float dt, float peak, float rate);

  VirusBuffMrg* _buffMrg;
  bool _isActive = true;
  float factor_ = 1;
};

// Speed x2, or x0.5 for the weakening: both work on the virus's speed.
class SpeedVirusBuff : public BaseVirusBuff {
 public:
  SpeedVirusBuff(engine::GameObject& target, VirusBuffKind kind);
  void OnUpdate(float dt) override;

 private:
  splitfire::VirusMove* _virusMove;
};

// Scale x2 in x and y; the radius, walls and contacts follow the scale.
class BiggerVirusBuff : public BaseVirusBuff {
 public:
  using BaseVirusBuff::BaseVirusBuff;
  void OnUpdate(float dt) override;
};

class VirusBuffMrg : public engine::Component {
 public:
  // At birth: no buff (a pooled virus's next life starts clean).
  void Initi();
  // False when a buff of that kind is held already (also while it ramps back after a stop).
  bool AddBuff(VirusBuffKind kind);
  void StopBuff(VirusBuffKind kind);
  void RemoveBuff(VirusBuffKind kind);
  bool HasBuff(VirusBuffKind kind) const { return _cache[Index(kind)] != nullptr; }
  const BaseVirusBuff* Buff(VirusBuffKind kind) const { return _cache[Index(kind)]; }
  // One frame of every held buff, in the order added.
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  static int Index(VirusBuffKind kind) { return static_cast<int>(kind) - 1; }
  std::vector<std::unique_ptr<BaseVirusBuff>> _buffs;
  std::array<BaseVirusBuff*, 3> _cache{};
  bool stepping_ = false;
};

}  // namespace splitfire
