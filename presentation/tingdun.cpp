#include "presentation/tingdun.h"

#include "engine/context.h"

void Tingdun::on_create() { instance = this; }

void Tingdun::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Routines stop with their object; a hit-stop cut short so must not leave the game slowed.
void Tingdun::on_disable() {
  if (_running > 0) context().time().set_time_scale(1);
  _running = 0;
}

void Tingdun::tingdunGjiLong(float td) { start_routine(Hold(td)); }

void Tingdun::tingdunGji(float td) { start_routine(Hold(td / kFramesPerSecond)); }

engine::Routine Tingdun::Hold(double realSeconds) {
  ++_running;
  context().time().set_time_scale(kSlowScale);
  co_await engine::real_seconds(realSeconds);
  context().time().set_time_scale(1);
  --_running;
}
