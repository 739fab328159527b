// The tutorial: three steps (open the upgrade panel, buy fire power, try a side weapon), each
// started at most once in the game's life. Its flags live in their own file and every change
// is saved at once; the pointers follow the flags every frame. The menu and panel operations
// call the step functions; the try-out ones are for the shop's try-out.
#pragma once

#include "foundation/mono.h"

namespace engine {
class GameObject;
}

class YindaoManager final : public Mono {
 public:
  static inline YindaoManager* instance = nullptr;
  engine::GameObject* yindao = nullptr;          // step 1: towards the upgrade panel
  engine::GameObject* yindao2 = nullptr;         // step 2: towards fire power
  engine::GameObject* yindao3 = nullptr;         // step 3: towards the try-out
  engine::GameObject* shiyongShouzhi = nullptr;  // the hand on the try-out button

  // The main menu has slid in; `affordable`: the coins pay the next fire power or fire rate.
  static void OnMenuSlidIn(bool affordable);
  static void OnUpgradePanelOpened();
  // The fire-power button was pressed: true when this press moved the tutorial to step 3.
  static bool OnFirePowerPressed();
  static void OnTryOutPopup();
  static void OnTryOutStarted();
  // The step reached so far: 0 none, 1..3 the step last started.
  static int Step();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void on_start() override;
  void on_frame() override;
};
