// The side menu of the title: a drawer of entries (settings, handbook, and the screens other
// features add) that one button slides in and out. A press while it moves is ignored, so a
// double tap does not send it back halfway.
#pragma once

#include "engine/math.h"
#include "foundation/mono.h"

namespace engine {
class GameObject;
}

class CemianCaidanManager final : public Mono {
 public:
  static inline CemianCaidanManager* instance = nullptr;
  static constexpr float kSlideSeconds = 0.6f;

  engine::GameObject* caidan = nullptr;  // the drawer
  engine::Vec2 start{};                  // its anchored position when put away
  engine::Vec2 end{};                    // and when shown
  bool isOpenCaidan = true;              // the next press opens it
  bool isYidongz = false;                // moving

  void openOrCloseCaidan();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};
