// The ring of small pulsing bubbles some viruses wear, in the virus's colour. Whether a virus
// gets one is rolled at spawn by its size: the bigger, the likelier.
#pragma once

#include <vector>

#include "enemy/virus_types.h"
#include "foundation/mono.h"

class EffectPools;
namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// One bubble: grows and shrinks between its two scales at 1 per second of game time.
class BubbleEffect final : public Mono {
 public:
  engine::Sprite* _spriteRenderer = nullptr;
  float _minScale = 0.1f;
  float _maxScale = 1.2f;
  float _curScale = 1;
  bool _isZoomOut = false;  // growing

  void Initi(float min, float max, int index, int sortIndex);
  void SetSprite(int colorLevel);
  void SetScale(float value);

 protected:
  void on_create() override;
  void on_frame() override;
};

class BubbleEffectMrg final : public Mono {
 public:
  static constexpr const char* kBubbleTemplate = "BubbleEffect";
  static constexpr float kMinScale = 0.1f;
  static constexpr float kMaxScale = 1.2f;

  // Bubbles are made when a roll in [0, 100] exceeds this; none for an unknown size.
  static float Threshold(splitfire::SplitLevel splitLevel);

  std::vector<engine::GameObject*> _bubbleObjects;  // empty: no bubbles

  void Initi(int sortIndex, splitfire::SplitLevel splitLevel, splitfire::ColorLevel colorLevel);
  void SetBubbleSprite(splitfire::ColorLevel colorLevel);
  void DetroyBubbles();

  // The ring of a virus being born (joined to the virus the first time), and its recolouring
  // when the virus's colour level changes (nothing for a virus without a ring).
  static void InitiOn(engine::GameObject& virus, int sortIndex, int splitLevel, int colorLevel);
  static void SetBubbleSpriteOn(engine::GameObject& virus, int colorLevel);

 protected:
  void on_destroy() override;

 private:
  EffectPools* Pool() const;
  engine::GameObject* SpawnBubble();
  void Release(engine::GameObject* bubble);
};
