#include "enemy/virus_move.h"

#include <algorithm>
#include <cmath>

#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/object.h"
#include "player/virus_player.h"

namespace splitfire {

namespace {
engine::Vec3 Normalized(engine::Vec3 v) {
  float l = v.length();
  return l > 1e-6f ? engine::Vec3{v.x / l, v.y / l, v.z / l} : engine::Vec3{0, 0, 0};
}
}  // namespace

float VirusMove::Radius() const { return _radius * game_object().transform().lossy_scale().x; }

void VirusMove::Initi(float speed, engine::Vec3 moveDirection) {
  _speed = speed;
  _speedMul = 1;
  _palsyMul = 1;
  OriginSpeed = speed;
  _moveDir = Normalized(moveDirection);
  IsUpdate = true;
  BorderRadius = Radius();
  _totalTime = 0;
}

void VirusMove::SpeedUp(float mul) {
  _speed = _speed / _speedMul * mul;
  _speedMul = mul;
}

void VirusMove::Palsy() {
  _isPalsy = true;
  _totalTime = 3;
}

void VirusMove::on_frame() { Step(context().time().delta()); }

void VirusMove::SteerTowardsShip() {
  if (!VirusPlayer::instance) return;
  engine::GameObject* ship = &VirusPlayer::instance->game_object();
  if (!ship->active_in_hierarchy()) return;
  engine::Vec3 to = ship->transform().position() - game_object().transform().position();
  to.z = 0;
  engine::Vec3 u = Normalized(to);
  _moveDir = Normalized(_moveDir * 10.0f + (u - _moveDir));
}

void VirusMove::Step(float dt) {
  if (!IsUpdate) return;
  if (IsTracking) SteerTowardsShip();

  _speed /= _palsyMul;
  if (_isPalsy) {
    _palsyMul = std::max(_palsyMul - dt, 0.5f);
    _totalTime -= dt;
    if (_totalTime < 0) _isPalsy = false;
  } else {
    _palsyMul = std::min(_palsyMul + dt, 1.0f);
  }
  _speed *= _palsyMul;

  engine::Transform& t = game_object().transform();
  const float sx = _speed * _moveDir.x * dt;
  const float sy = _speed * _moveDir.y * dt;
  engine::Vec3 p = t.position();
  const float r = Radius();

  // A wall bounce still minds the ceiling: a virus moving straight up along a wall (or one
  // wider than the playfield, which touches a wall every frame) would otherwise rise forever
  // and its wave could never be cleared.
  auto below_ceiling = [&](float y) {
    if (y + r > VirusTool::TopY && _moveDir.y > 0) {
      _moveDir.y = -std::abs(_moveDir.y);
      return VirusTool::TopY - r;
    }
    return y;
  };
  if (p.x + sx - r < VirusTool::LeftX) {
    t.set_position({VirusTool::LeftX + r, below_ceiling(p.y + sy), p.z});
    _moveDir.x = std::abs(_moveDir.x);
    _moveDir.z = 0;
    return;
  }
  if (p.x + sx + r >= VirusTool::RightX) {
    t.set_position({VirusTool::RightX - r, below_ceiling(p.y + sy), p.z});
    _moveDir.x = -std::abs(_moveDir.x);
    _moveDir.z = 0;
    return;
  }
  // A virus above the top moving down (every new one) is left to fall in.
  if (p.y + sy + r > VirusTool::TopY && _moveDir.y > 0) {
    t.set_position({p.x + sx, VirusTool::TopY - r, p.z});
    _moveDir.y = -std::abs(_moveDir.y);
    _moveDir.z = 0;
    return;
  }
  p = p + engine::Vec3{sx, sy, _speed * _moveDir.z * dt};
  // No bounce at the bottom: past the ship, it comes back from the top.
  if (p.y <= VirusTool::BottomY - BorderRadius) p = {p.x, VirusTool::TopY + BorderRadius, 0};
  t.set_position(p);
}

}  // namespace splitfire
