/*
 * Flies the homing missiles and keeps the two shoot points loaded. The weapon parks a missile from
 * MakeMissile in a slot, and on that side's turn hands it a target through Launch, which cuts it
 * loose; from there the missile steers, hits and despawns itself. _isEmit is the state they share:
 * while it is false the missile ignores frames and contacts and counts as waiting. An emptied slot
 * stays null until the delayed re-arm fills it.
 */
#include "viceweapon/vice_missile.h"

#include <cmath>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/layers.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "waves/virus_mrg.h"

void ViceBullet4::Tail(bool shown) {
  if (_tail) _tail->set_active(shown);
}

void ViceBullet4::Launch(engine::GameObject* target) {
  _moveDir = {0, 1, 0};
  _target = viceweapon::Ref(target);
  game_object().set_parent(nullptr, true);
  Tail(true);
  _isEmit = true;
}

void ViceBullet4::on_frame() {
  if (!_isEmit) return;
  const float dt = context().time().delta();
  engine::Transform& t = transform();
  engine::Vec3 p = t.position();
  // A missile whose target is gone keeps its last heading.
  if (engine::GameObject* target = _target.Alive() ? _target.get() : nullptr) {
    engine::Vec3 to = target->transform().position() - p;
    to.z = 0;
    const float length = std::sqrt(to.x * to.x + to.y * to.y);
    // Moves the heading a fraction kTurnRate * dt of the way to the target's direction: at dt 0.02
    // that is 4%, so up (0, 1) with a target due right becomes (0.04, 0.96). The result is not
    // rescaled to length 1, so a sharp turn also slows the missile. The length test avoids
    // dividing by zero on top of the target.
    if (length > 1e-5f) _moveDir = _moveDir + (to * (1 / length) - _moveDir) * (kTurnRate * dt);
  }
  p = p + _moveDir * (_moveSpeed * dt);
  t.set_position(p);
  if (_moveDir.x != 0 || _moveDir.y != 0)
    t.set_rotation(std::atan2(-_moveDir.x, _moveDir.y) * engine::kRadToDeg);
  using splitfire::VirusTool;
  if (p.x > VirusTool::RightX + kMargin || p.x < VirusTool::LeftX - kMargin ||
      p.y > VirusTool::TopY + kMargin || p.y < VirusTool::BottomY - kMargin) {
    _isEmit = false;
    viceweapon::DespawnBullet(game_object());
  }
}

void ViceBullet4::on_trigger_enter(engine::Collider& other) {
  if (!_isEmit || !game_object().active_in_hierarchy() || !viceweapon::IsVirus(other)) return;
  splitfire::BaseVirus* struck = viceweapon::VirusOf(other);
  viceweapon::Hurt(struck, _damageValue);
  const engine::Vec3 at = transform().position();
  std::vector<engine::Collider*> near;
  context().physics().overlap_circle_all({at.x, at.y}, kSplashRadius, splitfire::GameLayers::VirusMask, near);
  // Starts with the virus that was hit, which has already taken full damage, so the splash adds
  // nothing to it. The list also keeps a virus with several colliders from being hurt more than
  // once.
  std::vector<splitfire::BaseVirus*> done{struck};
  for (engine::Collider* c : near) {
    splitfire::BaseVirus* virus = viceweapon::VirusOf(*c);
    if (!virus || std::find(done.begin(), done.end(), virus) != done.end()) continue;
    done.push_back(virus);
    viceweapon::Hurt(virus, _damageValue / 2);
  }
  _isEmit = false;
  viceweapon::DespawnBullet(game_object());
  viceweapon::SpawnEffect("ViceBullet4Explosion", at, 2.5f);
  viceweapon::Sound("ViceBullet4Explosion");
}

void VirusVice4Weapon::resetShesu() {
  _shootDuration = viceweapon::FiringInterval(BaseInterval(), Fuwuqi().sheshuLv, 20);
}

ViceBullet4* VirusVice4Weapon::Waiting(ViceBullet4* missile, engine::GameObject* at) const {
  return viceweapon::WaitsAt(missile, missile && missile->_isEmit, at) ? missile : nullptr;
}

ViceBullet4* VirusVice4Weapon::MakeMissile(engine::GameObject* at) {
  engine::GameObject* go = viceweapon::SpawnAt("ViceBullet_4", at);
  auto* missile = go ? go->get_component<ViceBullet4>() : nullptr;
  if (!missile) return nullptr;
  missile->_isEmit = false;
  missile->Tail(false);
  // Damage is fixed when the missile is armed: atk 12 gives 120 for a direct hit and 60 for
  // splash, and a later change of atk counts from the next missile on.
  missile->_damageValue = static_cast<float>(Fuwuqi().atk * 10);
  return missile;
}

void VirusVice4Weapon::Initi() {
  _totalTime = 0;
  _isleft = false;
  resetShesu();
  if (!Waiting(_leftBullet4, leftShootPos)) _leftBullet4 = MakeMissile(leftShootPos);
  if (!Waiting(_rightBullet4, rightShootPos)) _rightBullet4 = MakeMissile(rightShootPos);
  // A re-arm still pending from before would otherwise run later and replace the missile just
  // parked in that slot.
  cancel_invoke("rearmLeft");
  cancel_invoke("rearmRight");
}

void VirusVice4Weapon::OnUpdate() {
  if (!IsUpdate || !viceweapon::Tick(_totalTime, _shootDuration, context().time().delta())) return;
  const bool wasLeft = _isleft;
  // The side flips before the target is looked up, so an interval without a virus still uses up
  // that side's turn. With the flag false from Initi, the left side goes first.
  _isleft = !_isleft;
  engine::GameObject* target = splitfire::VirusMrg::Instance().GetTargetVirus();
  if (!target) return;
  // The side named by the flag before the flip waits; the other one goes.
  ViceBullet4*& slotRef = wasLeft ? _rightBullet4 : _leftBullet4;
  engine::GameObject* at = wasLeft ? rightShootPos : leftShootPos;
  ViceBullet4* missile = Waiting(slotRef, at);
  if (!missile) return;
  missile->Launch(target);
  slotRef = nullptr;
  // The name is per side so that Initi can cancel each one.
  invoke(wasLeft ? "rearmRight" : "rearmLeft", kRearmSeconds, [this, wasLeft] {
    if (wasLeft)
      _rightBullet4 = MakeMissile(rightShootPos);
    else
      _leftBullet4 = MakeMissile(leftShootPos);
  });
}
