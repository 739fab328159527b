/*
 * Charges, pulses and flies the orbs, and swaps them at the two shoot points. MakeOrb spawns an
 * orb and starts its charge; when the charge tween completes, _isReady turns on the pulse, and
 * Emit ends both and sets the orb flying. From then on the orb grows, moves and spends its damage
 * without the weapon, whose slot already holds the next one.
 */
#include "viceweapon/vice_orb.h"

#include <algorithm>

#include "enemy/base_virus.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"

// Resets what an earlier flight may have left on a reused orb, then grows it from 0.05 to
// _origin's 0.25 over two seconds. The old tween goes first, or its completion could set _isReady
// during the new charge.
void ViceBullet1::StartCharge() {
  _isEmit = false;
  _isReady = false;
  _num = 0;
  _isReverse = false;
  engine::Transform& t = transform();
  context().tweens().kill_target(game_object().id());
  t.set_local_scale({kStartScale, kStartScale, 1});
  context().tweens().scale(t, _origin, kChargeSeconds).set_ease(engine::Ease::Linear).on_complete([this] {
    _isReady = true;
  });
}

void ViceBullet1::Emit() {
  // An orb may be released while still charging. Without this the tween would fight the growth in
  // on_frame over the scale and later set _isReady in mid-flight.
  context().tweens().kill_target(game_object().id());
  game_object().set_parent(nullptr, true);
  _isReady = false;
  _isEmit = true;
}

void ViceBullet1::on_frame() {
  engine::Transform& t = transform();
  const float dt = context().time().delta();
  if (_isEmit) {
    engine::Vec3 s = t.local_scale();
    // Scale grows by one per second and is clamped at 0.55, so an orb released at 0.25 is full
    // size after 0.3 s.
    if (s.x + dt > kFlightScale) {
      s.x = s.y = kFlightScale;
    } else {
      s.x += dt;
      s.y += dt;
    }
    t.set_local_scale(s);
    t.translate({0, _moveSpeed * dt, 0});
    if (t.position().y > kTopY) {
      _isEmit = false;
      viceweapon::DespawnBullet(game_object());
    }
    return;
  }
  if (!_isReady) return;
  // The waiting pulse: five frames out, five frames back.
  if (++_num >= 5) {
    _num = 0;
    _isReverse = !_isReverse;
  }
  // f runs 0, 0.2, 0.4, 0.6, 0.8. At the flip it is 0 again with the ends swapped, so the scale
  // lands exactly on _end and walks back without a jump. The pulse counts frames, so its pace
  // follows the frame rate.
  const float f = static_cast<float>(_num) / 5;
  t.set_local_scale(_isReverse ? engine::Vec3::lerp(_end, _origin, f) : engine::Vec3::lerp(_origin, _end, f));
}

// The orb spends on each virus the health it takes away and flies on while damage is left.
void ViceBullet1::on_trigger_enter(engine::Collider& other) {
  if (!_isEmit || !game_object().active_in_hierarchy() || !viceweapon::IsVirus(other)) return;
  splitfire::BaseVirus* virus = viceweapon::VirusOf(other);
  if (!virus || virus->IsDeath) return;
  viceweapon::Sound("ViceBullet1Explosion");
  // Read before Hurt changes it. An orb with 30 damage meeting health 20 flies on with 10; a next
  // virus with health 15 takes those 10 and ends it. Equal health ends it too.
  const float h = virus->Health();
  if (h >= _damageValue) {
    viceweapon::Hurt(virus, _damageValue);
    _isEmit = false;
    viceweapon::DespawnBullet(game_object());
  } else {
    _damageValue -= h;
    viceweapon::Hurt(virus, h);
  }
}

void VirusVice1Weapon::resetShesu() {
  _shootDuration = viceweapon::FiringInterval(BaseInterval(), Fuwuqi().sheshuLv, 10);
}

ViceBullet1* VirusVice1Weapon::Waiting(ViceBullet1* orb, engine::GameObject* at) const {
  return viceweapon::WaitsAt(orb, orb && orb->_isEmit, at) ? orb : nullptr;
}

ViceBullet1* VirusVice1Weapon::MakeOrb(engine::GameObject* at) {
  engine::GameObject* go = viceweapon::SpawnAt("ViceBullet_1", at);
  auto* orb = go ? go->get_component<ViceBullet1>() : nullptr;
  if (!orb) return nullptr;
  orb->StartCharge();
  orb->_damageValue = static_cast<float>(Fuwuqi().atk * 3);
  return orb;
}

void VirusVice1Weapon::Initi() {
  for (auto* rotor : {_leftminWing, _rightminWing})
    if (rotor) rotor->transform().set_local_rotation(0);
  resetShesu();
  _isLeftShoot = true;
  _totalTime = 0;
  // An orb still waiting is kept, charge and damage included, so calling this again through
  // ReIniti does not put a second one on the same point.
  if (!Waiting(_leftBullet, _leftShootPos)) _leftBullet = MakeOrb(_leftShootPos);
  if (!Waiting(_rightBullet, _rightShootPos)) _rightBullet = MakeOrb(_rightShootPos);
}

void VirusVice1Weapon::OnUpdate() {
  if (!IsUpdate) return;
  const float dt = context().time().delta();
  if (_leftminWing)
    _leftminWing->transform().set_local_rotation(_leftminWing->transform().local_rotation() -
                                                 kRotorSpeed * dt);
  if (_rightminWing)
    _rightminWing->transform().set_local_rotation(_rightminWing->transform().local_rotation() +
                                                  kRotorSpeed * dt);
  if (!viceweapon::Tick(_totalTime, _shootDuration, dt)) return;
  // True releases the right orb, so that side goes first after Initi. The replacement starts
  // charging at once and waits two intervals for its turn, because the sides alternate.
  if (_isLeftShoot) {
    if (Waiting(_rightBullet, _rightShootPos)) _rightBullet->Emit();
    _rightBullet = MakeOrb(_rightShootPos);
  } else {
    if (Waiting(_leftBullet, _leftShootPos)) _leftBullet->Emit();
    _leftBullet = MakeOrb(_leftShootPos);
  }
  _isLeftShoot = !_isLeftShoot;
}
