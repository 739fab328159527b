// An on-screen eight-way direction pad: while a pad button is held, the object `tran` moves a
// fixed step on every physics step in the named direction, with no bounds. Its buttons call
// the direction methods on press and dakaiChangan / guanbiChangan on press and release.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class Transform;
}

class AnjianManager : public engine::Component {
 public:
  engine::Transform* tran = nullptr;
  float suzhi = 0.1f;       // world units per physics step
  std::string leix = "xx";  // the direction; "xx" moves nothing
  bool changan = false;     // a pad button is held

  void left() { Press("left"); }
  void right() { Press("right"); }
  void top() { Press("top"); }
  void bottom() { Press("bottom"); }
  void youshang() { Press("youshang"); }
  void zuoshang() { Press("zuoshang"); }
  void youxia() { Press("youxia"); }
  void zuoxia() { Press("zuoxia"); }
  void dakaiChangan() { changan = true; }
  void guanbiChangan() { changan = false; }

 protected:
  void on_physics_step() override;

 private:
  void Press(const char* direction) {
    changan = true;
    leix = direction;
  }
};
