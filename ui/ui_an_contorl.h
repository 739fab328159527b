// The menu's slides: the status group (the stamina counter) drops in from above and the side
// group (the side-menu button) in from the left when the menu opens; both go back when a run
// starts. The side group's arrival is the moment the menu counts as shown (the tutorial's
// first step).
#pragma once

#include "engine/math.h"
#include "foundation/mono.h"

namespace engine {
class GameObject;
}

class UiAnContorl final : public Mono {
 public:
  static inline UiAnContorl* instance = nullptr;
  static constexpr float kSlideSeconds = 0.6f;

  engine::GameObject* zhuangtai = nullptr;  // the status group
  engine::Vec2 start{}, end{};
  engine::GameObject* zhuangtaiSx = nullptr;  // the side group
  engine::Vec2 startSx{}, endSx{};
  engine::GameObject* tips = nullptr;
  engine::GameObject* shiyong = nullptr;  // the try-out button, once the shop has one
  bool isDebug = false;

  void moveEnd();
  void moveEndSx();
  void moveStart();
  void moveStartSx();
  void danxianShow();
  void ShowTips();
  void hideTips();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};
