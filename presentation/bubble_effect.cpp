/*
 * Gives a virus a random ring of bubbles and makes each bubble pulse. InitiOn finds or adds the
 * ring on the virus, Initi rolls for it and spawns the bubbles, and each bubble then scales itself
 * in on_frame. The ring lists the bubbles it holds, and recolouring and release walk through that
 * list. Spawning and releasing both ask Pool whether to go through the effect pool or the scene.
 */
#include "presentation/bubble_effect.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "foundation/named_pools.h"
#include "presentation/background_pictures.h"

namespace {

// The chance of a ring is 100 minus the entry: level 0 needs a roll above 80, about 20 in 100,
// while level 4 needs one above 5, about 95 in 100.
constexpr std::array<float, 5> kThresholds = {80, 20, 15, 10, 5};  // by split level
constexpr float kTwoPi = 6.28318531f;

}  // namespace

// ---- one bubble ----

void BubbleEffect::on_create() { _spriteRenderer = game_object().get_component<engine::Sprite>(); }

void BubbleEffect::Initi(float min, float max, int index, int sortIndex) {
  auto& random = context().cosmetic_random();
  _minScale = min;
  _maxScale = max;
  // Starting direction and scale are both random, so the bubbles of one ring do not pulse in step.
  _isZoomOut = random.range(0, 2) == 0;
  SetScale(random.range(min, max));
  SetSprite(index);
  if (_spriteRenderer) _spriteRenderer->sorting_order = sortIndex;
}

void BubbleEffect::SetSprite(int colorLevel) {
  // A level out of range leaves the bubble with the picture it already has.
  if (colorLevel < 0 || colorLevel >= presentation_art::kBubbleColours) {
    engine::log_warning("BubbleEffect.SetSprite: no colour level " + std::to_string(colorLevel));
    return;
  }
  if (_spriteRenderer) _spriteRenderer->picture = presentation_art::BubblePicture(colorLevel);
}

void BubbleEffect::SetScale(float value) {
  _curScale = value;
  auto& t = transform();
  t.set_local_scale({value, value, t.local_scale().z});
}

// A bubble that passes a bound this frame turns on the next one.
void BubbleEffect::on_frame() {
  // The scale is not clamped, so it can overshoot by one frame's step: 1.19 plus 0.02 gives 1.21,
  // past a maximum of 1.2, and the next frame of equal length brings it back to 1.19.
  const float dt = context().time().delta();
  if (_isZoomOut) {
    SetScale(_curScale + dt);
    if (_curScale >= _maxScale) _isZoomOut = false;
  } else {
    SetScale(_curScale - dt);
    if (_curScale <= _minScale) _isZoomOut = true;
  }
}

// ---- the ring of one virus ----

float BubbleEffectMrg::Threshold(splitfire::SplitLevel splitLevel) {
  const auto i = static_cast<int>(splitLevel);
  // An unknown level gets 100, which no roll in Initi exceeds, so it has no bubbles.
  return i >= 0 && i < static_cast<int>(kThresholds.size()) ? kThresholds[static_cast<std::size_t>(i)] : 100;
}

void BubbleEffectMrg::Initi(int sortIndex, splitfire::SplitLevel splitLevel,
                            splitfire::ColorLevel colorLevel) {
  // The old bubbles go before the roll, so a virus set up again keeps none of them when the roll
  // fails.
  DetroyBubbles();
  auto& random = context().cosmetic_random();
  if (random.range(0.0f, 100.0f) <= Threshold(splitLevel)) return;
  const int count = random.range(3, 6);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* bubble = SpawnBubble();
    // A null bubble ends the loop; those already listed stay in the ring.
    if (!bubble) return;
    bubble->set_parent(&game_object(), false);
    const float r = random.range(1.0f, 1.3f);
    const float angle = random.range(0.0f, kTwoPi);
    bubble->transform().set_local_position({r * std::cos(angle), r * std::sin(angle), 0});
    if (auto* effect = bubble->get_component<BubbleEffect>())
      effect->Initi(kMinScale, kMaxScale, static_cast<int>(colorLevel), sortIndex);
    _bubbleObjects.push_back(bubble);
  }
}

void BubbleEffectMrg::SetBubbleSprite(splitfire::ColorLevel colorLevel) {
  for (auto* bubble : _bubbleObjects)
    if (auto* effect = bubble->get_component<BubbleEffect>()) effect->SetSprite(static_cast<int>(colorLevel));
}

void BubbleEffectMrg::InitiOn(engine::GameObject& virus, int sortIndex, int splitLevel, int colorLevel) {
  auto* ring = virus.get_component<BubbleEffectMrg>();
  if (!ring) ring = &virus.add_component<BubbleEffectMrg>();
  ring->Initi(sortIndex, static_cast<splitfire::SplitLevel>(splitLevel),
              static_cast<splitfire::ColorLevel>(colorLevel));
}

void BubbleEffectMrg::SetBubbleSpriteOn(engine::GameObject& virus, int colorLevel) {
  if (auto* ring = virus.get_component<BubbleEffectMrg>())
    ring->SetBubbleSprite(static_cast<splitfire::ColorLevel>(colorLevel));
}

void BubbleEffectMrg::DetroyBubbles() {
  for (auto* bubble : _bubbleObjects) Release(bubble);
  _bubbleObjects.clear();
}

void BubbleEffectMrg::on_destroy() { _bubbleObjects.clear(); }  // they go with this object

// Through the effect pool once it keeps a bin of bubbles; straight from the template before.
EffectPools* BubbleEffectMrg::Pool() const {
  EffectPools* pools = EffectPools::HasInstance() ? &EffectPools::Instance()
                                                  : game_object().scene().find_object_of_type<EffectPools>();
  // A negative count is taken to mean that the pool keeps no bin for bubbles; 0 is an empty bin,
  // which still goes through the pool.
  return pools && pools->IdleCount(kBubbleTemplate) >= 0 ? pools : nullptr;
}

engine::GameObject* BubbleEffectMrg::SpawnBubble() {
  if (auto* pools = Pool()) return pools->Spawn(kBubbleTemplate);
  // A playfield without the presentation (tools, tests of the viruses alone) has no bubbles.
  if (!game_object().scene().has_template(kBubbleTemplate)) return nullptr;
  return game_object().scene().instantiate(kBubbleTemplate);
}

void BubbleEffectMrg::Release(engine::GameObject* bubble) {
  if (auto* pools = Pool())
    pools->DeSpawn(bubble);
  else
    bubble->scene().destroy(*bubble);
}
