#include "props/prop_effect.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "foundation/named_pools.h"
#include "props/scene_prop_mrg.h"

// Runs on every enable, not once: a pooled object must start its steady phase afresh.
void PropEffect::Initi(float duration) {
  _num = 0;
  _totalTime = 0;
  _duration = duration;
  _isUpdate = true;
  if (propObj) propObj->set_active(true);
  if (rotateObj) rotateObj->set_active(true);
  _spriteRenderer = propObj ? propObj->get_component<engine::Sprite>() : nullptr;
  if (_spriteRenderer) _spriteRenderer->color = {1, 1, 1, 1};
}

void PropEffect::on_frame() {
  const float dt = context().time().delta();
  _totalTime += dt;
  if (rotateObj)
    rotateObj->transform().set_local_rotation(rotateObj->transform().local_rotation() +
                                              kHaloDegreesPerSecond * dt);
  if (_isUpdate) {
    if (_totalTime > _duration) {
      _isUpdate = false;
      _totalTime = 0;
    }
    return;
  }
  if (_totalTime >= kBlinkSeconds) {
    // Off the list first: cleared again at the end of the level, it would sit in its pool twice.
    if (ScenePropMrg::instance) ScenePropMrg::instance->Remove(&game_object());
    PropPools::Instance().DeSpawn(&game_object());
    return;
  }
  ++_num;
  if (_spriteRenderer) _spriteRenderer->color = {1, 1, 1, _num % 10 > 2 ? 1.0f : kDimAlpha};
}
