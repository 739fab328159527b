#include "enemy/virus_hurt_effect.h"

#include "engine/context.h"
#include "engine/object.h"

namespace splitfire {

// A pooled virus that died swollen comes back at the scale its birth gives it.
void VirusHurtEffect::on_enable() { _isHurt = false; }

void VirusHurtEffect::Scale(float factor) {
  const engine::Vec3 s = transform().local_scale();
  transform().set_local_scale({s.x * factor, s.y * factor, s.z});
}

void VirusHurtEffect::StartHurtEffect() {
  if (_isHurt) return;
  _isHurt = true;
  _hurtFrame = context().time().frame_count();
  Scale(kSwell);
}

void VirusHurtEffect::on_frame() {
  if (!_isHurt || context().time().frame_count() < _hurtFrame + kFrames) return;
  _isHurt = false;
  Scale(1 / kSwell);
}

}  // namespace splitfire
