// Bases of the game's own scene components. Mono's hooks are the engine's (on_create is
// "on creation", on_start "first active", on_frame "every frame"); overrides call the base first,
// but for on_frame, which Mono leaves to the engine: a class without one is not walked each frame.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

class Mono : public engine::Component {
 protected:
  void on_create() override {}
  void on_enable() override {}
  void on_start() override {}
  void on_destroy() override {}
};

class NodeMono : public Mono {
 public:
  engine::Transform& ThisTransform() const { return transform(); }
};

// Publishes itself in `instance` when created; Instance never creates one.
template <class T>
class NodeInstanceMono : public NodeMono {
 public:
  static T* Instance() { return instance; }

 protected:
  void on_create() override {
    NodeMono::on_create();
    instance = static_cast<T*>(this);
  }
  void on_destroy() override {
    NodeMono::on_destroy();
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }

  static inline T* instance = nullptr;
};
