// The wingman: a smaller ship that, while called, trails three units behind the player's ship
// (opposite its last direction of travel) and fires the main gun's volleys in the plain look.
// Dismissed, it glides down below the playfield and waits there. It always exists.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class VirusPlayerMove;

class VirusFriend : public engine::Component {
 public:
  static constexpr float kTrail = 3;
  static constexpr float kGlide = 2;  // of the remaining way, per second
  static constexpr float kWaitY = -10;

  engine::Transform* _shootPos = nullptr;  // its own point when unset
  float _shootDuration = 0.1f;
  float _interval = 0.35f;
  float _totalTime = 0;
  bool _isStartShoot = false;
  VirusPlayerMove* _virusPlayerMove = nullptr;
  bool _isFollow = false;
  engine::Vec3 _stopPos{0, kWaitY, 0};

  void FllowTarget(VirusPlayerMove* playerMove);
  void NotFllowTarget();
  void Shoot();

 protected:
  void on_create() override;
  void on_frame() override;
};

// The wingman's object, waiting below the playfield.
VirusFriend& BuildVirusFriend(engine::Scene& scene);
