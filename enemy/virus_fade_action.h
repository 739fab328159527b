// A part of a virus that fades and slides between a shown place (inPos) and a hidden one
// (outPos, a little further out along its up axis): the hunting virus's outer parts and the
// defending virus's shields. Its picture is optional; without one only the place moves.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {
class Sprite;
}

namespace splitfire {

class VirusFadeAction : public engine::Component {
 public:
  engine::Vec3 inPos{0, 0, 0};
  engine::Vec3 outPos{0, 0.2f, 0};
  engine::Sprite* _sprite = nullptr;  // found on the part when not set
  bool _isEnablePos = true;
  bool _isEnableAlpha = true;

  // Shown at once: opaque white, at inPos.
  void Initi();
  // Linear, over `seconds`, after `delay` seconds of unscaled time; replaces a fade under way.
  void FadeIn(float seconds, float delay = 0);
  void FadeOut(float seconds, float delay = 0);

  void SetInPos();
  void SetOutPos();  // current place plus 0.2 along the part's up axis

  float Alpha() const;

 private:
  void Fade(bool in, float seconds, float delay);
  void Kill();
  engine::Sprite* Picture();

  engine::Tween delay_;
  engine::Tween move_;
  engine::Tween alpha_;
};

}  // namespace splitfire
