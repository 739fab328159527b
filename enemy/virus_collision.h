// Turns a virus away from any other virus its trigger body starts touching, once it has fully
// entered the playfield. Each of the two touching viruses turns itself. The CollisionVirus
// weighs the other's size instead: it pushes on through smaller ones and recoils from bigger.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Collider;
}

namespace splitfire {

class VirusMove;

class VirusCollision : public engine::Component {
 public:
  mutable VirusMove* _virusMove = nullptr;  // found on the object when not set

  bool IsCanCollision() const;

  // The turn for a touch with a virus at `otherPosition`; on_trigger_enter calls it.
  void Collide(engine::Vec3 otherPosition, int otherSplitLevel);

 protected:
  void on_create() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  VirusMove* Move() const;
};

}  // namespace splitfire
