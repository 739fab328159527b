/*
 * Fires a pair of beams on a shared timer and blinks the two mount lights. VirusVice3Weapon writes
 * the damage into both beams in Initi, then calls Flash on them whenever its interval has passed.
 * Flash deals the damage at once through three rays and leaves a tween to widen and fade the
 * picture, so what is seen lags behind what is hit.
 */
#include "viceweapon/vice_beam.h"

#include <algorithm>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/layers.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/tween.h"

// Zero width keeps the beam unseen until its first flash.
void ViceBullet3::on_create() { transform().set_local_scale({0, 1.25f, 1}); }

void ViceBullet3::Flash() {
  viceweapon::Sound("ViceBullet3");
  engine::Transform& t = transform();
  t.set_local_scale({0.45f, 0.45f, 1});
  engine::Tweens& tweens = context().tweens();
  // Ends the fade of an earlier flash, which would otherwise go on writing the same scale.
  tweens.kill_target(game_object().id());
  Damage();
  tweens.value(1.25f, 0, kFadeSeconds,
               [&t](float w) {
                 t.set_local_scale({w, 1.25f, 1});
               })
      .set_ease(engine::Ease::Linear)
      .set_delay(kFlashDelay)
      .set_target(game_object().id());
}

void ViceBullet3::Damage() {
  if (!leftPos || !rightPos) return;
  const engine::Vec3 l = leftPos->transform().position();
  const engine::Vec3 r = rightPos->transform().position();
  const engine::Vec2 origins[] = {{l.x, l.y}, {(l.x + r.x) / 2, (l.y + r.y) / 2}, {r.x, r.y}};
  std::vector<engine::RayHit> hits;
  // Shared by the three rays, so a wide virus crossed by two or three of them is hurt once per
  // flash.
  std::vector<splitfire::BaseVirus*> counted;
  engine::Physics& physics = context().physics();
  for (engine::Vec2 from : origins) {
    physics.raycast_all(from, {0, 1}, kRayLength, splitfire::GameLayers::VirusMask, hits);
    for (const engine::RayHit& hit : hits) {
      splitfire::BaseVirus* virus = viceweapon::VirusOf(*hit.collider);
      if (!virus || std::find(counted.begin(), counted.end(), virus) != counted.end()) continue;
      counted.push_back(virus);
      viceweapon::Hurt(virus, _damageValue);
      viceweapon::SpawnEffect("ViceBullet3Explosion", {hit.point.x, hit.point.y, 0});
    }
  }
}

void Jiguang::on_start() { damieji = static_cast<float>(viceweapon::SavedSlot(3).atk); }

void Jiguang::on_trigger_enter(engine::Collider& other) {
  if (viceweapon::IsVirus(other)) viceweapon::Hurt(viceweapon::VirusOf(other), damieji);
}

void VirusVice3Weapon::resetShesu() {
  _shootDuration = viceweapon::FiringInterval(BaseInterval(), Fuwuqi().sheshuLv, 15);
}

void VirusVice3Weapon::Initi() {
  _isActive = true;
  for (auto* light : {_lefMiniWing, _rightMiniWing})
    if (light) light->set_active(true);
  resetShesu();
  _totalTime = 0;
  // The attack is cut to a whole number before the multiplication, so 2.7 gives 20 and not 27. It
  // is read here alone, so an upgrade reaches the beams at the next Initi.
  const float damage = static_cast<float>(static_cast<int>(Fuwuqi().atk) * 10);
  for (auto* beam : {_viceBullet3, _viceBullet3_2})
    if (beam) beam->_damageValue = damage;
}

void VirusVice3Weapon::OnUpdate() {
  if (!IsUpdate) return;
  // The blink counts calls and not seconds: the lights switch on every sixth call.
  if (++_num >= 6) {
    _num = 0;
    _isActive = !_isActive;
    for (auto* light : {_lefMiniWing, _rightMiniWing})
      if (light) light->set_active(_isActive);
  }
  if (!viceweapon::Tick(_totalTime, _shootDuration, context().time().delta())) return;
  for (auto* beam : {_viceBullet3, _viceBullet3_2})
    if (beam) beam->Flash();
}
