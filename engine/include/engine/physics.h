// Trigger physics over Box2D: colliders on scene objects, rigid-body velocity, trigger
// enter/stay/exit delivered after each step, overlap queries and ray casts by layer mask.
// (Being filled in: the context relies only on the constructor and step().)
#pragma once

namespace engine {

class Context;

class Physics {
 public:
  explicit Physics(Context& context);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step: sync bodies from their objects, step the world, copy moving bodies
  // back, then deliver trigger calls.
  void step(float dt);

 private:
  Context* context_;
};

}  // namespace engine
