// A part of a virus that breathes: it waits 1 to 3 s at its full size, shrinks to its small
// size, waits again and grows back, each change taking 2 s per unit of scale. Driven by its
// kind, one step per frame.
#pragma once

#include "engine/component.h"

namespace splitfire {

class VirusScaleAction : public engine::Component {
 public:
  float minScale = 0.6f;
  float maxScale = 1.0f;
  float _scale = 1.0f;
  float _zoomOutDuration = 1;  // wait at the small size
  float _zoomInduration = 1;   // wait at the full size
  float _totalTime = 0;
  bool _isZoomOut = false;  // at (or going to) the small size
  bool _isReady = false;    // a change is under way

  // Full size, new waits.
  void Initi();
  void OnUpdate(float dt);

 private:
  void Apply();
};

}  // namespace splitfire
