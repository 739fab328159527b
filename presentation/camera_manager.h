// Turns its object every frame so that its up side points at `player`. The game hangs it on
// a bare node of the camera rig: turning the camera itself would spin the whole flat
// playfield whenever the ship moves sideways.
#pragma once

#include "engine/object.h"
#include "foundation/mono.h"

class CameraManager final : public Mono {
 public:
  static inline CameraManager* instance = nullptr;

  // Kept by id, not by pointer: the ship may be destroyed (a test world, a rebuilt scene)
  // while the facing node lives on.
  engine::ObjectId player = 0;

  void SetPlayer(const engine::GameObject* target) { player = target ? target->id() : 0; }

 protected:
  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
};
