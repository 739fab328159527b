// The power-up objects lying in the playfield, so that the end of a level (or of the game)
// can clear them all at once. Energy blocks are listed by the flow controller instead.
#pragma once

#include <vector>

#include "foundation/singleton.h"

namespace engine {
class GameObject;
}

class ScenePropMrg final : public Singleton<ScenePropMrg> {
 public:
  static inline ScenePropMrg* instance = nullptr;

  std::vector<engine::GameObject*> _propObjects;

  void Add(engine::GameObject* prop);
  void Remove(engine::GameObject* prop);
  // Every listed object back to the prop pool; the list is empty afterwards.
  void RemoveAll();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};
