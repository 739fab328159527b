/*
 * Shows one of two muzzle pictures and times the flash of the revive marker. InitiShootEffect
 * stores the mode that OnUpdate reads, so the ring pulses only in Normal mode; objects that are
 * not set are skipped.
 */
#include "player/virus_player_shoot_effect.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace {
void SetActive(engine::GameObject* go, bool active) {
  if (go) go->set_active(active);
}
}  // namespace

void VirusPlayerShootEffect::on_create() { SetActive(_reviveObj, false); }

void VirusPlayerShootEffect::InitiShootEffect(ShootEffectEnum shootEffectEnum) {
  _shootEffectEnum = shootEffectEnum;
  if (shootEffectEnum == ShootEffectEnum::Coin) {
    SetActive(_shootCoin, true);
    SetActive(_shootCircle, false);
  } else {
    _num = 0;
    SetActive(_shootCoin, false);
    SetActive(_shootCircle, true);
  }
}

void VirusPlayerShootEffect::OnUpdate() {
  if (_shootEffectEnum != ShootEffectEnum::Normal) return;
  // Cycles through 1 to 5: 0 gives 1 and 5 wraps to 1, so the ring's scale runs from 0.25 to 1.25
  // and is never 0.
  _num = _num % 5 + 1;
  if (_shootCircle) {
    const float s = static_cast<float>(_num) * 0.25f;
    _shootCircle->transform().set_local_scale({s, s, 1});
  }
}

void VirusPlayerShootEffect::IsShoot(bool value) {
  _isShoot = value;
  game_object().set_active(value);
}

void VirusPlayerShootEffect::Flash(std::function<void()> callAction) {
  SetActive(_reviveObj, true);
  engine::GameObject* marker = _reviveObj;
  context().tweens().sequence().append_interval(kFlashSeconds).append_callback([marker, callAction] {
    // The marker is hidden before callAction runs, so the caller's code starts with the flash
    // already over.
    SetActive(marker, false);
    if (callAction) callAction();
  });
}
