// The buffs a virus carries (speed-up, growth, weakening). Until the buffs themselves exist it
// only remembers which are on, so that a second buff of a kind is ignored, and hands the
// start and stop to the stand-ins.
#pragma once

#include <array>

#include "enemy/standins.h"
#include "engine/component.h"

namespace splitfire {

class VirusBuffMrg : public engine::Component {
 public:
  // At birth: no buff.
  void Initi();
  // False when a buff of that kind is on already.
  bool AddBuff(VirusBuffKind kind);
  void StopBuff(VirusBuffKind kind);
  bool HasBuff(VirusBuffKind kind) const { return on_[Index(kind)]; }

 private:
  static int Index(VirusBuffKind kind) { return static_cast<int>(kind) - 1; }
  BaseVirus* Virus() const;
  std::array<bool, 3> on_{};
};

}  // namespace splitfire
