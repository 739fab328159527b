// The ring round a virus breathes: its width and height swing 5 % out of step with each
// other, from a phase of its own, so that a crowd of viruses never pulses in unison.
#pragma once

#include "engine/component.h"

namespace splitfire {

class VirusEffect : public engine::Component {
 public:
  static constexpr float kDepth = 0.05f;
  static constexpr float kRate = 8;  // radians per second

  float Phase() const { return _phase; }

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  float _phase = 0;
  float _time = 0;
};

}  // namespace splitfire
