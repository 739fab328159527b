/*
 * Holds non-owning pointers to the power-up objects in play, so that all of them can go back to
 * the prop pool in one call.
 */
#include "props/scene_prop_mrg.h"

#include <algorithm>

#include "foundation/named_pools.h"

void ScenePropMrg::on_destroy() {
  Singleton<ScenePropMrg>::on_destroy();
  if (instance == this) instance = nullptr;
}

void ScenePropMrg::Add(engine::GameObject* prop) {
  if (prop) _propObjects.push_back(prop);
}

// Sinking energy blocks are passed here too; a pointer that is not listed changes nothing.
void ScenePropMrg::Remove(engine::GameObject* prop) { std::erase(_propObjects, prop); }

void ScenePropMrg::RemoveAll() {
  if (_propObjects.empty()) return;
  // Swapped out first: a pool's despawn may reach back into this list.
  std::vector<engine::GameObject*> props;
  props.swap(_propObjects);
  for (engine::GameObject* prop : props) PropPools::Instance().DeSpawn(prop);
}
