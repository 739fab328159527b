#include "enemy/virus_buff_mrg.h"

#include "enemy/base_virus.h"
#include "engine/object.h"

namespace splitfire {

BaseVirus* VirusBuffMrg::Virus() const { return game_object().get_component<BaseVirus>(); }

void VirusBuffMrg::Initi() {
  on_ = {};
  if (BaseVirus* virus = Virus()) VirusStandIns::Call(VirusStandIns::BuffsClear, *virus);
}

bool VirusBuffMrg::AddBuff(VirusBuffKind kind) {
  if (on_[Index(kind)]) return false;
  on_[Index(kind)] = true;
  if (BaseVirus* virus = Virus())
    VirusStandIns::Call(VirusStandIns::BuffStart, *virus, static_cast<int>(kind));
  return true;
}

void VirusBuffMrg::StopBuff(VirusBuffKind kind) {
  if (!on_[Index(kind)]) return;
  on_[Index(kind)] = false;
  if (BaseVirus* virus = Virus())
    VirusStandIns::Call(VirusStandIns::BuffStop, *virus, static_cast<int>(kind));
}

}  // namespace splitfire
