// The hit spark: from the scale it was placed at it shrinks to a fifth over `duration`, shows
// one of the hit pictures and throws its star 0.4 out in a random direction, pointing outward.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class HitScaleEffect : public engine::Component {
 public:
  float duration = 0.2f;
  std::vector<std::string> _hitSprites;
  engine::Sprite* _hit = nullptr;
  engine::Transform* _star = nullptr;

  static constexpr float kEndScale = 0.2f;
  static constexpr float kStarDistance = 0.4f;

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  float _elapsed = 0;
  bool _started = false;
  engine::Vec3 _from{};
};
