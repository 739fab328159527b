/*
 * Glides the wingman toward a target point every frame and fires volleys while it is called.
 * FllowTarget and NotFllowTarget switch its state by setting the movement pointer and the two
 * flags together. on_frame reads them and aims either behind the ship or at the stored waiting
 * point.
 */
#include "player/virus_friend.h"

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "foundation/named_pools.h"
#include "player/virus_player_bullet.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_move.h"
#include "player/virus_player_shoot.h"

void VirusFriend::on_create() {
  _stopPos = {transform().position().x, kWaitY, 0};
  _shootDuration = 0.1f;
  _interval = 0.35f;
}

void VirusFriend::FllowTarget(VirusPlayerMove* playerMove) {
  _virusPlayerMove = playerMove;
  // A null movement stops following and firing, as a dismissal does, but keeps the old _stopPos.
  _isFollow = playerMove != nullptr;
  _isStartShoot = _isFollow;
}

void VirusFriend::NotFllowTarget() {
  // Takes the x of this moment, so the wingman leaves straight down.
  _stopPos = {transform().position().x, kWaitY, 0};
  _virusPlayerMove = nullptr;
  _isFollow = false;
  _isStartShoot = false;
}

void VirusFriend::on_frame() {
  const float dt = context().time().delta();
  engine::Vec3 target = _stopPos;
  if (_isFollow && _virusPlayerMove) {
    engine::Vec3 dir = _virusPlayerMove->MoveDirection;
    const float length = dir.length();
    // A zero direction is not divided; the target is then the ship's own position.
    if (length > 0) dir = dir / length;
    target = _virusPlayerMove->transform().position() - dir * kTrail;
  }
  const engine::Vec3 at = transform().position();
  // Covers a share of the remaining way: 10 units off with dt 0.02 it moves 0.4, so it slows down
  // as it arrives.
  transform().set_position(at + (target - at) * (kGlide * dt));
  if (!_isStartShoot) return;
  _totalTime += dt;
  if (_totalTime > _shootDuration) {
    // Keeps the remainder, so 0.116 leaves 0.016 toward the next volley. One frame fires one
    // volley at most.
    _totalTime -= _shootDuration;
    Shoot();
  }
}

// The main gun's lanes, always in the plain look: the power and coin looks belong to the
// ship, but the damage and the coin per hit are the current ones.
void VirusFriend::Shoot() {
  const int n = VirusPlayerDataAdapter::GetShootNum();
  if (n <= 0) return;
  const engine::Vec3 muzzle = _shootPos ? _shootPos->position() : transform().position();
  const float first = VirusPlayerShoot::FirstLaneOffset(n, _interval);
  for (int i = 0; i < n; ++i) {
    engine::GameObject* bullet = BulletPools::Instance().Spawn("BulletBlue");
    if (!bullet) return;
    bullet->transform().set_position(muzzle);
    bullet->transform().set_rotation(0);
    // All bullets start at the muzzle and differ in the x passed here: for three lanes it is
    // muzzle.x + first plus 0, 0.35 and 0.7.
    if (auto* move = bullet->get_component<VirusPlayerBulletMove>())
      move->InitiDir(muzzle.x + first + _interval * static_cast<float>(i), true);
    if (auto* damage = bullet->get_component<VirusBulletDamage>())
      damage->Initi(VirusPlayerDataAdapter::GetShootPower());
  }
}

VirusFriend& BuildVirusFriend(engine::Scene& scene) {
  namespace art = engine::art;
  engine::PictureBook& book = engine::PictureBook::of(scene.context());
  // A pale green-cyan hull: a friend, not a second player ship.
  if (!book.has("player/friend"))
    book.add("player/friend", {110, 135}, [](art::Image& img) {
      art::ship(img,
                {engine::Color::hex(0xE8FFF4), engine::Color::hex(0x5CF2B5), engine::Color::hex(0x35E8A0)});
    });
  engine::GameObject& go = scene.create("VirusFriend");
  // Set before the component is added, as on_create takes the waiting x from this position.
  go.transform().set_position({0, VirusFriend::kWaitY, 0});
  auto& sprite =
      go.add_component<engine::Sprite>(engine::Picture("player/friend"), engine::Vec2{1.0f, 1.23f});
  sprite.sorting_order = 20009;  // just under the ship
  engine::GameObject& muzzle = scene.create("ShootPos", &go);
  muzzle.transform().set_local_position({0, 0.6f, 0});
  auto& wingman = go.add_component<VirusFriend>();
  wingman._shootPos = &muzzle.transform();
  return wingman;
}
