#include "enemy/virus_effect.h"

#include <cmath>

#include "engine/context.h"
#include "engine/object.h"

namespace splitfire {

void VirusEffect::on_enable() {
  // A look only: drawn from the cosmetic generator.
  _phase = context().cosmetic_random().range(0.0f, 2 * engine::kPi);
  _time = 0;
}

void VirusEffect::on_frame() {
  _time += context().time().delta();
  const float a = kRate * _time + _phase;
  transform().set_local_scale({1 + kDepth * std::sin(a), 1 + kDepth * std::cos(a), 1});
}

}  // namespace splitfire
