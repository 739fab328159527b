// Parts of a virus that move by themselves once their kind steps them: a jaw that swings
// between two places, and a limb that stretches along its length and back.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace splitfire {

// Goes from `from` to `to` and back, `duration` seconds each way, smoothly.
class VirusPingPongAction : public engine::Component {
 public:
  void Initi(engine::Vec3 from, engine::Vec3 to, float duration);
  void OnUpdate(float dt);

 private:
  engine::Vec3 from_{}, to_{};
  float duration_ = 1;
  float time_ = 0;
};

// Stretches its length between 1 and maxStretch and back, over `period` seconds, started at a
// phase of its own so that the limbs of one virus do not beat together.
class VirusStretchAction : public engine::Component {
 public:
  float maxStretch = 1.35f;
  float period = 0.8f;
  float phase = 0;

  void OnUpdate(float dt);

 private:
  float time_ = 0;
};

}  // namespace splitfire
