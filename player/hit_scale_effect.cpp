#include "player/hit_scale_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/sprite.h"

void HitScaleEffect::on_enable() {
  engine::Random& looks = context().cosmetic_random();
  if (_hit && !_hitSprites.empty())
    _hit->picture =
        _hitSprites[static_cast<std::size_t>(looks.range(0, static_cast<int>(_hitSprites.size())))];
  if (_star) {
    const float s = looks.range(0.6f, 1.0f);
    const float degrees = looks.range(0.0f, 360.0f);
    const float a = degrees * engine::kDegToRad;
    _star->set_local_scale({s, s, 1});
    _star->set_local_position({kStarDistance * std::cos(a), kStarDistance * std::sin(a), 0});
    _star->set_local_rotation(degrees - 90);  // its up axis along the way out
  }
  _elapsed = 0;
  // The start is taken on the first frame: whoever takes the spark sets its scale after.
  _started = false;
}

void HitScaleEffect::on_frame() {
  engine::Transform& tf = transform();
  if (!_started) {
    _from = tf.local_scale();
    _started = true;
  }
  _elapsed += context().time().delta();
  const float t = duration > 0 ? std::min(1.0f, _elapsed / duration) : 1.0f;
  tf.set_local_scale({_from.x + (kEndScale - _from.x) * t, _from.y + (kEndScale - _from.y) * t, 1});
}
