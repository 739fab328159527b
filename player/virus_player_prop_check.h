// The ship's pick-up sensor: a trigger wider than the hull that collects power-up objects and
// energy blocks, but only while the player steers (never on the title or at settlement).
#pragma once

#include "engine/component.h"

class VirusPlayerPropCheck : public engine::Component {
 public:
  bool IsControl = false;

 protected:
  void on_trigger_enter(engine::Collider& other) override;
};
