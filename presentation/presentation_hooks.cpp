#include "presentation/presentation_hooks.h"

#include <string>

#include "engine/log.h"
#include "presentation/audio_managers.h"
#include "presentation/virus_sound_mrg.h"
#include "waves/wave_standins.h"

namespace {
constexpr int kFanfare = 2;  // AudioManagers source
}  // namespace

void PlayVirusSound(std::string_view name, float volume) {
  const auto type = VirusSoundTypeFromName(name);
  if (!type) {
    engine::log_warning("presentation: no sound effect named '" + std::string(name) + "'");
    return;
  }
  if (VirusSoundMrg::instance) VirusSoundMrg::instance->PlaySound(*type, volume);
}

void HookPresentationStandIns() {
  using splitfire::WaveStandIns;
  WaveStandIns::EnsureReset();

  WaveStandIns::BossFanfareStart = [] {
    if (AudioManagers::instance) AudioManagers::instance->playYx(kFanfare);
  };
  WaveStandIns::BossFanfareStop = [] {
    if (AudioManagers::instance) AudioManagers::instance->tingzhiYx(kFanfare);
  };
}
