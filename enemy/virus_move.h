// A virus's own straight-line motion: bounces off the left, right and top edges, leaves
// through the bottom and falls in again from the top, steers towards the ship when asked, and
// carries a paralysis that halves the speed for a while. Moved per frame with the frame time.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace splitfire {

class VirusMove : public engine::Component {
 public:
  float _radius = 0.5f;  // per template: radius at scale 1

  float _speed = 0;
  float _speedMul = 1;
  float _palsyMul = 1;
  float _totalTime = 0;
  engine::Vec3 _moveDir{0, -1, 0};
  bool _isPalsy = false;

  float OriginSpeed = 0;
  float BorderRadius = 0;
  bool IsUpdate = true;
  bool IsTracking = false;

  float Speed() const { return _speed; }
  void Speed(float speed) { _speed = speed; }
  engine::Vec3 MoveDirection() const { return _moveDir; }
  void MoveDirection(engine::Vec3 direction) { _moveDir = direction; }
  float Radius() const;

  void Initi(float speed, engine::Vec3 moveDirection);
  // Replaces the previous factor rather than stacking on it.
  void SpeedUp(float mul);
  void Palsy();

  // One frame of motion; on_frame calls it with the frame time.
  void Step(float dt);

 protected:
  void on_frame() override;

 private:
  void SteerTowardsShip();
};

}  // namespace splitfire
