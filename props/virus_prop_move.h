// The drift of a dropped thing: a straight line at a fixed speed, bouncing off the side walls
// and the ceiling, lost once it has sunk `_borderRadius` below the floor.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

class VirusPropMove : public engine::Component {
 public:
  float _speed = 2.5f;
  float _radius = 0.3f;
  float _borderRadius = 0.6f;
  engine::Vec3 _moveDir{0, -1, 0};

  // A random direction; called right after the drop is placed.
  void Initi();
  // One frame of drift; false once the thing is gone through the floor.
  bool Step(float deltaTime);

 protected:
  void on_frame() override;
};
