// The effects of the kinds that act on others: the links a healer, a slower and a vampire
// draw to what they act on, and the exploder's burst. Pooled by their template names
// ("Line", "ForceLine", "VampireLine", "ExplosiveEffect") like the viruses.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Scene;
class Sprite;
class CircleCollider;
}  // namespace engine

namespace splitfire {

inline constexpr const char* kCureLine = "Line";
inline constexpr const char* kForceLine = "ForceLine";
inline constexpr const char* kVampireLine = "VampireLine";
inline constexpr const char* kExplosiveEffect = "ExplosiveEffect";

// A strip laid from one point to another; its pattern repeats along the length and can scroll
// towards the end (the flow of the heal or the drain).
class VirusLinkLine : public engine::Component {
 public:
  engine::Sprite* _sprite = nullptr;
  float segment = 0.5f;  // world length of one repeat of the pattern
  float flow = 1.5f;     // repeats per second while scrolling

  void UpdateLine(engine::Vec3 from, engine::Vec3 to, engine::Color color, bool scroll, float dt);
};

// A flash ring that grows and fades; for its first moments its body counts as a virus's, so
// the ship caught in it is lost like on any virus.
class VirusBurst : public engine::Component {
 public:
  static constexpr float kSeconds = 0.45f;
  static constexpr float kHurtSeconds = 0.25f;
  static constexpr float kRadius = 1.6f;  // world units at full size

  engine::Sprite* _sprite = nullptr;
  engine::CircleCollider* _body = nullptr;

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  float time_ = 0;
};

void RegisterVirusEffects2(engine::Scene& scene);
void ManageVirusEffectPools2(int preallocate);

}  // namespace splitfire
