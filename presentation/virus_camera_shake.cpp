/*
 * Shakes the object once in a random direction and ignores requests until that tween completes,
 * when its callback lifts the block.
 */
#include "presentation/virus_camera_shake.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"

void VirusCameraShake::Shake() {
  if (!_isCanShake) return;
  _isCanShake = false;
  // Cosmetic draws: shaking more or less often never changes what the game rolls.
  const engine::Vec2 dir = context().cosmetic_random().inside_unit_circle() * kStrength;
  _shake = context()
               .tweens()
               .shake_position(transform(), kSeconds, engine::Vec3{dir.x, dir.y, 0}, kVibrato, kRandomness,
                               /*snapping=*/false, /*fade_out=*/true)
               .on_complete([this] { _isCanShake = true; });
}

void VirusCameraShake::on_destroy() {
  // The completion callback captures this, so the tween is killed before the object goes.
  _shake.kill();
  Singleton<VirusCameraShake>::on_destroy();
}

void VirusCameraShake::ShakeInScene(engine::Scene& scene) {
  // The singleton is tried first; the scene search is the fallback.
  if (HasInstance()) {
    Instance().Shake();
  } else if (auto* shake = scene.find_object_of_type<VirusCameraShake>()) {
    shake->Shake();
  }
}
