/*
 * Fires shells from the two cannons in turn and bursts them. Fire spawns a shell, and Aim gives it
 * a direction and resets its size and travelled length; then on_frame grows and moves it. Contact
 * with a virus and the end of the range both finish in Burst, the one place where damage is dealt.
 */
#include "viceweapon/vice_shell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/layers.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"

void ViceBullet2::Aim(engine::Vec3 direction) {
  _direction = direction;
  _curMoveLength = 0;
  transform().set_local_scale({0.5f, 0.5f, 1});
  transform().set_rotation(std::atan2(-direction.x, direction.y) * engine::kRadToDeg);
}

void ViceBullet2::on_frame() {
  engine::Transform& t = transform();
  const float dt = context().time().delta();
  engine::Vec3 s = t.local_scale();
  // From the 0.5 set in Aim, full size is reached after half a second.
  if (s.x + dt > 1) {
    s.x = s.y = 1;
  } else {
    s.x += dt;
    s.y += dt;
  }
  t.set_local_scale(s);
  // The range is tested before the move, so the last step is not taken and the shell bursts just
  // short of _attackLength.
  const float step = _moveSpeed * dt;
  // The end of the range is a burst too, only silent.
  if (_curMoveLength + step >= _attackLength) {
    Burst();
    return;
  }
  _curMoveLength += step;
  t.translate(_direction * step);
}

void ViceBullet2::on_trigger_enter(engine::Collider& other) {
  if (!game_object().active_in_hierarchy() || !viceweapon::IsVirus(other)) return;
  viceweapon::Sound("ViceBullet2Explosion");
  Burst();
}

void ViceBullet2::Burst() {
  const engine::Vec3 at = transform().position();
  std::vector<engine::Collider*> hits;
  context().physics().overlap_circle_all({at.x, at.y}, _damageRadius, splitfire::GameLayers::VirusMask, hits);
  // A virus can show up through several colliders; the list lets it be hurt once. The virus that
  // set off the burst gets its damage here too, by being inside the circle.
  std::vector<splitfire::BaseVirus*> done;
  for (engine::Collider* c : hits) {
    splitfire::BaseVirus* virus = viceweapon::VirusOf(*c);
    if (!virus || std::find(done.begin(), done.end(), virus) != done.end()) continue;
    done.push_back(virus);
    viceweapon::Hurt(virus, static_cast<float>(_damageValue));
  }
  viceweapon::DespawnBullet(game_object());
  viceweapon::SpawnEffect("ViceBullet2Explosion", at);
}

void VirusVice2Weapon::resetShesu() {
  _shootDuration = viceweapon::FiringInterval(BaseInterval(), Fuwuqi().sheshuLv, 10);
}

void VirusVice2Weapon::Initi() {
  _totalTime = 0;
  _isLeft = true;
  resetShesu();
}

void VirusVice2Weapon::OnUpdate() {
  if (!IsUpdate || !viceweapon::Tick(_totalTime, _shootDuration, context().time().delta())) return;
  // Flipped before firing, so with true from Initi the right cannon shoots first.
  _isLeft = !_isLeft;
  Fire(_isLeft);
}

void VirusVice2Weapon::Fire(bool left) {
  engine::GameObject* from = left ? _leftShootPos : _rightShootPos;
  if (!from) return;
  engine::GameObject* go = viceweapon::SpawnBullet("ViceBullet_2", from->transform().position());
  if (auto* shell = go ? go->get_component<ViceBullet2>() : nullptr) {
    // A positive angle leans left: 5 degrees gives about (-0.087, 0.996), and the right cannon
    // gets the mirror image.
    const float a = (left ? kSpreadDegrees : -kSpreadDegrees) * engine::kDegToRad;
    shell->Aim({-std::sin(a), std::cos(a), 0});
    shell->_damageValue = static_cast<int>(Fuwuqi().atk) * 5;
  }
  if (engine::GameObject* flash = left ? juhuoL : juhuoR) {
    // Off and on again, so that the flash's on_enable runs even if it is still lit from the
    // previous shot.
    flash->set_active(false);
    flash->set_active(true);
  }
}
