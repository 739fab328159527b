// Things the ship can pick up. Each kind's Excute is what the pick-up does; the timed kinds
// only raise the power-up event and go back to the prop pool, so that a power-up picked up
// and one chosen between waves run through the same timers.
#pragma once

#include "engine/component.h"
#include "props/virus_prop_enum.h"

namespace engine {
class Transform;
}

class VirusBaseProp : public engine::Component {
 public:
  // `target` is the picking ship's sensor; no kind reads it today.
  virtual void Excute(engine::Transform* target) = 0;
};

// Raises the event for Kind with `_duration` and returns to the prop pool.
template <VirusPropEnum Kind>
class TimedProp : public VirusBaseProp {
 public:
  float _duration = 10;
  void Excute(engine::Transform* target) override;
};

using BigProp = TimedProp<VirusPropEnum::Big>;
using CallFriendProp = TimedProp<VirusPropEnum::CallFriend>;
using LimitMoveProp = TimedProp<VirusPropEnum::LimitMove>;
using ReinforceShootSpeedProp = TimedProp<VirusPropEnum::ReinforceShootSpeed>;
using ReinforceShootPowerProp = TimedProp<VirusPropEnum::ReinforceShootPower>;
using ShootCoinProp = TimedProp<VirusPropEnum::ShootCoin>;
using WeakenProp = TimedProp<VirusPropEnum::Weaken>;

// The speed-up always runs 30 s: its scene duration was never read.
class ActiveProp : public VirusBaseProp {
 public:
  static constexpr float kSeconds = 30;
  float _duration = 10;
  void Excute(engine::Transform* target) override;
};

// The repulse has no effect anyone reads, so its object grants nothing.
class ShootRepulseProp : public VirusBaseProp {
 public:
  void Excute(engine::Transform* target) override;
};

// The energy block: a fifth of the energy bar and one experience point.
class ShootCoinProp2 : public VirusBaseProp {
 public:
  void Excute(engine::Transform* target) override;
  void xiaohuiziji();
};
