/*
 * Sets the two wings directly for the waiting and centred poses and tweens them for the two
 * slides, skipping a wing that is not set.
 */
#include "viceweapon/vice_weapon_effect.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace {
void SetLocal(engine::GameObject* wing, float x, float y) {
  if (wing) wing->transform().set_local_position({x, y, 0});
}
}  // namespace

void ViceWeaponEffect::Ready() {
  // Only x changes, so the wing keeps its height until resetPos.
  if (_leftWing) SetLocal(_leftWing, -kReadyX, _leftWing->transform().local_position().y);
  if (_rightWing) SetLocal(_rightWing, kReadyX, _rightWing->transform().local_position().y);
}

void ViceWeaponEffect::resetPos() {
  SetLocal(_leftWing, 0, -0.1f);
  SetLocal(_rightWing, 0, -0.1f);
}

void ViceWeaponEffect::FadeOut() {
  // The tweens below touch x only, so the height of -0.1 set here stays during the spread.
  resetPos();
  engine::Tweens& tweens = context().tweens();
  if (_leftWing) tweens.local_move_x(_leftWing->transform(), leftEndX, kSlideSeconds);
  if (_rightWing) tweens.local_move_x(_rightWing->transform(), rightEndX, kSlideSeconds);
}

void ViceWeaponEffect::FadeIn() {
  engine::Tweens& tweens = context().tweens();
  if (_leftWing) tweens.local_move_y(_leftWing->transform(), kAwayY, kSlideSeconds);
  if (_rightWing) tweens.local_move_y(_rightWing->transform(), kAwayY, kSlideSeconds);
}
