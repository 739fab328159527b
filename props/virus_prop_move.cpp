#include "props/virus_prop_move.h"

#include <cmath>

#include "enemy/layers.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/object.h"
#include "flow/virus_game_mrg.h"
#include "foundation/named_pools.h"
#include "props/scene_prop_mrg.h"

using splitfire::VirusTool;

void VirusPropMove::Initi() {
  const float angle = context().random().range(0.0f, 2 * engine::kPi);
  _moveDir = {std::cos(angle), std::sin(angle), 0};
}

// The side walls and the ceiling are both minded in one frame: a block moving straight up
// along a wall would otherwise rise past the ceiling and never come down.
bool VirusPropMove::Step(float deltaTime) {
  engine::Transform& t = transform();
  engine::Vec3 p = t.position();
  const engine::Vec3 step = _moveDir * (_speed * deltaTime);
  engine::Vec3 next = p + step;
  if (p.x + step.x - _radius < VirusTool::LeftX) {
    next.x = VirusTool::LeftX + _radius;
    _moveDir.x = std::abs(_moveDir.x);
  } else if (p.x + step.x + _radius >= VirusTool::RightX) {
    next.x = VirusTool::RightX - _radius;
    _moveDir.x = -std::abs(_moveDir.x);
  }
  if (step.y > 0 && p.y + step.y + _radius > VirusTool::TopY) {
    next.y = VirusTool::TopY - _radius;
    _moveDir.y = -std::abs(_moveDir.y);
  }
  p = next;  // (blocks move in the plane: their direction has no depth)
  t.set_position(p);
  return p.y > VirusTool::BottomY - _borderRadius;
}

void VirusPropMove::on_frame() {
  if (Step(context().time().delta())) return;
  engine::GameObject& go = game_object();
  // Off its list with its object: the list would keep a destroyed block, or clear a pooled
  // power-up object a second time.
  if (go.compare_tag(splitfire::GameTags::Nengliang) && VirusGameMrg::instance)
    std::erase(VirusGameMrg::instance->nengliang, &go);
  if (ScenePropMrg::instance) ScenePropMrg::instance->Remove(&go);
  PropPools::Instance().DeSpawn(&go);
}
