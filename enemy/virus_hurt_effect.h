// The swell of a hit: the virus grows by 6 % for three frames. A hit while swollen adds
// nothing, so a virus under a stream of bullets pulses instead of growing.
#pragma once

#include <cstdint>

#include "engine/component.h"

namespace splitfire {

class VirusHurtEffect : public engine::Component {
 public:
  static constexpr float kSwell = 1.06f;
  static constexpr std::uint64_t kFrames = 3;

  void StartHurtEffect();
  bool IsSwollen() const { return _isHurt; }

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  void Scale(float factor);

  bool _isHurt = false;
  std::uint64_t _hurtFrame = 0;
};

}  // namespace splitfire
