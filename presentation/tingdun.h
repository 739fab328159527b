// Hit-stop: the whole game runs at a fifth of its speed for a moment. The wait is in real
// time, so a hit-stop ends even while a panel holds the game at time scale 0. Hit-stops do
// not nest: each one puts the time scale back to exactly 1 when its own wait is over.
#pragma once

#include "engine/routine.h"
#include "foundation/mono.h"

class Tingdun final : public Mono {
 public:
  static inline Tingdun* instance = nullptr;

  static constexpr float kSlowScale = 0.2f;
  static constexpr float kFramesPerSecond = 60;

  bool isZhendong = false;  // a camera jitter is running (kept for the scene; nothing sets it)

  // `td` real seconds.
  void tingdunGjiLong(float td);
  // `td` frames at 60 frames per second.
  void tingdunGji(float td);

  int Running() const { return _running; }

 protected:
  void on_create() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  engine::Routine Hold(double realSeconds);

  int _running = 0;
};
