/*
 * Alternates between waiting and blending: OnUpdate counts out the current wait, then moves the
 * scale towards the other end, and a finished change flips the direction and starts the next wait.
 */
#include "enemy/virus_scale_action.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/object.h"

namespace splitfire {

void VirusScaleAction::Apply() { transform().set_local_scale({_scale, _scale, 1}); }

void VirusScaleAction::Initi() {
  engine::Random& random = context().random();
  _zoomInduration = random.range(1.0f, 3.0f);
  _zoomOutDuration = random.range(1.0f, 3.0f);
  _totalTime = 0;
  _isZoomOut = false;
  _isReady = false;
  _scale = maxScale;
  Apply();
}

void VirusScaleAction::OnUpdate(float dt) {
  _totalTime += dt;
  if (!_isReady) {
    if (_totalTime < (_isZoomOut ? _zoomOutDuration : _zoomInduration)) return;
    _totalTime = 0;
    _isReady = true;
  }
  // From 1.0 to 0.6 the change takes 2 * 0.4 = 0.8 s. Equal scales give a zero span, which counts
  // as finished at once.
  const float span = 2 * std::abs(maxScale - minScale);
  const float k = span > 0 ? std::min(_totalTime / span, 1.0f) : 1.0f;
  const float from = _isZoomOut ? minScale : maxScale;
  const float to = _isZoomOut ? maxScale : minScale;
  _scale = from + (to - from) * k;
  Apply();
  if (k >= 1) {
    _isZoomOut = !_isZoomOut;
    _isReady = false;
    _totalTime = 0;
  }
}

}  // namespace splitfire
