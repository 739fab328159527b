// Which shape of screen the game is shown on, decided once when the interface starts: a tall
// full-screen phone (narrower than 0.49 wide per unit of height), a 9:16 phone, or a wide screen
// (0.59 and wider, the 3:4 tablets). Other screens read `isQuanmian` to place the ship.
//
// The 1080 x 1920 interface frame is always shown whole, scaled to fit, and the playfield runs on
// under the bars a screen of another shape leaves; so every shape sees the same layout inside the
// frame and nothing has to be moved to keep it on screen.
#pragma once

#include "foundation/mono.h"

enum class ScreenShape { Quanmian, Standard, Wide };

// Width over height; a screen without a size counts as the 9:16 frame.
ScreenShape ShapeOf(int width, int height);

class ShipeiManager final : public Mono {
 public:
  static inline ShipeiManager* instance = nullptr;
  static inline bool isQuanmian = false;

  ScreenShape shape = ScreenShape::Standard;

 protected:
  void on_create() override { instance = this; }
  void on_start() override;
  void on_destroy() override;
};
