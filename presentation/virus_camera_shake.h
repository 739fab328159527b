// Shakes its object (the camera) briefly when a virus dies with its effect. Requests while
// a shake runs are dropped, not queued: ten deaths in one frame are one shake.
#pragma once

#include "engine/tween.h"

namespace engine {
class Scene;
}
#include "foundation/singleton.h"

class VirusCameraShake final : public Singleton<VirusCameraShake> {
 public:
  static constexpr float kStrength = 0.5f;
  static constexpr float kSeconds = 0.2f;
  static constexpr int kVibrato = 10;
  static constexpr float kRandomness = 90;

  bool _isCanShake = true;

  void Shake();
  // The scene's shake (on its camera), if it has one: a playfield without a camera rig has
  // nothing to shake.
  static void ShakeInScene(engine::Scene& scene);

 protected:
  void on_destroy() override;

 private:
  engine::Tween _shake;
};
