// The main gun: a volley of straight bullets every 0.1 s while firing is on. The shot count,
// damage and look come from the combat stats at the moment of each volley; every bullet
// leaves the muzzle and fans out to its own lane.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class VirusPlayerShoot : public engine::Component {
 public:
  engine::Transform* _shootPos = nullptr;  // the muzzle; the ship's own point when unset
  float _shootDuration = 0.1f;
  float _interval = 0.35f;
  float _totalTime = 0;

  bool IsStartShoot() const { return _isStartShoot; }
  void IsStartShoot(bool value) { _isStartShoot = value; }

  void OnAwake();
  // Called by the ship every frame with the frame time; at most one volley per call.
  void OnUpdate(float deltaTime);
  void Shoot();
  engine::GameObject* SpawnBullet(engine::Vec3 pos, float euler, float boderX, bool isSector);

  // The bullet template for the current combat flags.
  static const std::string& BulletName();
  // The x offset of lane 0 from the muzzle for `n` bullets spaced `interval` apart.
  static float FirstLaneOffset(int n, float interval);

 private:
  bool _isStartShoot = false;
};
