/*
 * Bends a virus's path when its trigger touches another virus. The new direction is the old one
 * plus a push away from the other's centre, normalised and kept from running almost level. Only
 * this virus's VirusMove is changed.
 */
#include "enemy/virus_collision.h"

#include <cmath>

#include "enemy/base_virus.h"
#include "enemy/layers.h"
#include "enemy/virus_move.h"
#include "enemy/virus_tool.h"
#include "enemy/virus_types.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace splitfire {

namespace {
engine::Vec3 Normalized(engine::Vec3 v) {
  float l = v.length();
  // A vector too short to have a direction gives zero, which avoids dividing by zero when two
  // centres coincide.
  return l > 1e-6f ? v / l : engine::Vec3{0, 0, 0};
}
}  // namespace

void VirusCollision::on_create() {
  if (!_virusMove) _virusMove = game_object().get_component<VirusMove>();
}

VirusMove* VirusCollision::Move() const {
  if (!_virusMove) _virusMove = game_object().get_component<VirusMove>();
  return _virusMove;
}

bool VirusCollision::IsCanCollision() const {
  // With TopY 10 and radius 1, touches count only below y = 8.8. Move() also fills _virusMove,
  // which Collide then uses unchecked.
  return Move() && game_object().transform().position().y < VirusTool::TopY - _virusMove->Radius() - 0.2f;
}

void VirusCollision::on_trigger_enter(engine::Collider& other) {
  if (!other.compare_tag(GameTags::Virus)) return;
  const BaseVirus* otherVirus = other.game_object().get_component<BaseVirus>();
  Collide(other.game_object().transform().position(), otherVirus ? otherVirus->SplitLevel : 0);
}

void VirusCollision::Collide(engine::Vec3 otherPosition, int otherSplitLevel) {
  if (!IsCanCollision()) return;
  engine::Vec3 n = Normalized(game_object().transform().position() - otherPosition);
  n.z = 0;
  engine::Vec3 dir = _virusMove->MoveDirection();

  if (game_object().name() == ToString(VirusName::CollisionVirus)) {
    const BaseVirus* self = game_object().get_component<BaseVirus>();
    const int own = self ? self->SplitLevel : 0;
    if (otherSplitLevel < own) {
      // For a unit direction (0, 1) and a push of (0, -1), half weight leaves (0, 0.5), still
      // upward, while double weight gives (0, -1), a full turn.
      dir = dir + n * 0.5f;
    } else if (otherSplitLevel > own) {
      _virusMove->MoveDirection(-dir);  // a plain recoil, left as it is
      return;
    } else {
      dir = dir + n * 2.0f;
    }
  } else {
    dir = dir + n * 2.0f;
  }

  dir = Normalized(dir);
  // Nearly horizontal travel would take ages to cross the field: tilt it by 10°.
  const float angle = std::acos(std::clamp(std::abs(dir.x) / std::max(dir.length(), 1e-6f), 0.0f, 1.0f));
  // The angle is measured from the x axis whatever the signs: (1, 0) gives 0° and is turned to
  // about (0.985, 0.174).
  if (angle * engine::kRadToDeg < 5.0f) {
    const float c = std::cos(10.0f * engine::kDegToRad), s = std::sin(10.0f * engine::kDegToRad);
    dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c, dir.z};
  }
  _virusMove->MoveDirection(dir);
}

}  // namespace splitfire
