/*
 * Launches a bomb on a timer and bursts it on the first virus it meets. VirusVice7Weapon tilts its
 * wings through tweens, and the end of the opening tilt releases a pooled ViceBullet7 with its
 * damage filled in. From there the bomb looks after itself, growing and rising in on_frame until
 * it touches a virus or passes the top, and both ways it goes back to the pool.
 */
#include "viceweapon/vice_bomb.h"

#include <algorithm>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/layers.h"
#include "enemy/virus_move.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/tween.h"

void ViceBullet7::on_frame() {
  engine::Transform& t = transform();
  const float dt = context().time().delta();
  engine::Vec3 s = t.local_scale();
  // Growth from 0 takes a tenth of a second: with dt 0.02 the scale goes up by 0.2 a frame. The
  // test before the addition keeps it from passing 1.
  if (s.x + kGrowRate * dt >= 1) {
    s.x = s.y = 1;
  } else {
    s.x += kGrowRate * dt;
    s.y += kGrowRate * dt;
  }
  t.set_local_scale(s);
  t.translate({0, _moveSpeed * dt, 0});
  if (t.position().y > kTopY) viceweapon::DespawnBullet(game_object());
}

void ViceBullet7::on_trigger_enter(engine::Collider& other) {
  // An inactive bomb ignores contacts, so one that has burst and been put away does not burst
  // again.
  if (!game_object().active_in_hierarchy() || !viceweapon::IsVirus(other)) return;
  viceweapon::Sound("ViceBullet7Explosion");
  const engine::Vec3 at = transform().position();
  viceweapon::SpawnEffect("ViceBullet7Explosion", at);
  std::vector<engine::Collider*> near;
  context().physics().overlap_circle_all({at.x, at.y}, _attackRadius, splitfire::GameLayers::VirusMask, near);
  std::vector<engine::GameObject*> done;
  for (engine::Collider* c : near) {
    engine::GameObject* go = &c->game_object();
    // One object may own several colliders in the circle; it is hurt and stunned once. The virus
    // that was touched gets its damage from this search too, not separately.
    if (std::find(done.begin(), done.end(), go) != done.end()) continue;
    done.push_back(go);
    viceweapon::Hurt(go->get_component<splitfire::BaseVirus>(), _damageValue);
    if (auto* move = go->get_component<splitfire::VirusMove>()) move->Palsy();
  }
  viceweapon::DespawnBullet(game_object());
}

void VirusVice7Weapon::resetShesu() {
  _shootDuration = viceweapon::FiringInterval(BaseInterval(), Fuwuqi().sheshuLv, 10);
}

void VirusVice7Weapon::Initi() {
  _totalTime = 0;
  resetShesu();
}

void VirusVice7Weapon::OnUpdate() {
  // Here reaching the interval exactly is enough to fire, unlike the beams, which must exceed it.
  if (IsUpdate && viceweapon::Tick(_totalTime, _shootDuration, context().time().delta(), true)) Fire();
}

void VirusVice7Weapon::Glows(bool shown) {
  for (auto* glow : {_leftEffect, _rightEffect})
    if (glow) glow->set_active(shown);
}

void VirusVice7Weapon::Fire() {
  if (!_lefWing || !_righWing) return;
  // The steps follow fixed delays: the wings are open at 0.5 seconds, when the bomb leaves and the
  // glows go out, start closing at 0.8, and the glows return at 1.3.
  engine::Tweens& tweens = context().tweens();
  const engine::ObjectId self = game_object().id();
  tweens.local_rotate(_lefWing->transform(), -kTiltDegrees, kTiltSeconds);
  tweens.local_rotate(_righWing->transform(), kTiltDegrees, kTiltSeconds).on_complete([this] {
    Glows(false);
    if (!_shootPos) return;
    engine::GameObject* go = viceweapon::SpawnBullet("ViceBullet_7", _shootPos->transform().position());
    if (auto* bomb = go ? go->get_component<ViceBullet7>() : nullptr) {
      // A pooled bomb may come back at full size, so it is shrunk here for on_frame to grow. The
      // attack is read at release: 1.5 gives 22.5.
      go->transform().set_local_scale({0, 0, 1});
      bomb->_damageValue = static_cast<float>(Fuwuqi().atk * 15);
    }
  });
  tweens
      .delayed_call(
          kCloseAfter,
          [this] {
            engine::Tweens& later = context().tweens();
            later.local_rotate(_lefWing->transform(), 0, kTiltSeconds);
            later.local_rotate(_righWing->transform(), 0, kTiltSeconds).on_complete([this] { Glows(true); });
          })
      .set_real_time()
      .set_target(self);
}
