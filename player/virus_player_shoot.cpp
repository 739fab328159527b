#include "player/virus_player_shoot.h"

#include "engine/object.h"
#include "foundation/named_pools.h"
#include "player/virus_player_bullet.h"
#include "player/virus_player_data_adapter.h"

void VirusPlayerShoot::OnAwake() {
  _shootDuration = 0.1f;
  _interval = 0.35f;
}

// The remainder carries over and is kept while firing is off, so a volley can follow a
// restart sooner than a full period.
void VirusPlayerShoot::OnUpdate(float deltaTime) {
  if (!_isStartShoot) return;
  _totalTime += deltaTime;
  if (_totalTime > _shootDuration) {
    _totalTime -= _shootDuration;
    Shoot();
  }
}

float VirusPlayerShoot::FirstLaneOffset(int n, float interval) {
  if (n % 2 == 1) return -interval * static_cast<float>(n / 2);
  return -interval * (static_cast<float>(n / 2) - 0.5f);
}

void VirusPlayerShoot::Shoot() {
  const int n = VirusPlayerDataAdapter::GetShootNum();
  if (n <= 0) return;
  const engine::Vec3 muzzle = _shootPos ? _shootPos->position() : transform().position();
  const float first = FirstLaneOffset(n, _interval);
  for (int i = 0; i < n; ++i)
    SpawnBullet(muzzle, 0, muzzle.x + first + _interval * static_cast<float>(i), true);
}

const std::string& VirusPlayerShoot::BulletName() {
  static const std::string names[4] = {"BulletBlue", "BulletPower", "BulletCoin", "BulletCoinPower"};
  const int index =
      (VirusPlayerDataAdapter::GetShootCoin() ? 2 : 0) + (VirusPlayerDataAdapter::GetPower() ? 1 : 0);
  return names[index];
}

engine::GameObject* VirusPlayerShoot::SpawnBullet(engine::Vec3 pos, float euler, float boderX,
                                                  bool isSector) {
  engine::GameObject* bullet = BulletPools::Instance().Spawn(BulletName());
  if (!bullet) return nullptr;
  bullet->transform().set_position(pos);
  bullet->transform().set_rotation(euler);
  if (auto* move = bullet->get_component<VirusPlayerBulletMove>()) move->InitiDir(boderX, isSector);
  // Fixed now: a later change of fire power leaves bullets in flight as they were.
  if (auto* damage = bullet->get_component<VirusBulletDamage>())
    damage->Initi(VirusPlayerDataAdapter::GetShootPower());
  return bullet;
}
