#include "presentation/presentation_hooks.h"

#include <string>

#include "enemy/standins.h"
#include "engine/log.h"
#include "engine/object.h"
#include "player/standins.h"
#include "presentation/audio_managers.h"
#include "presentation/bubble_effect.h"
#include "presentation/virus_camera_shake.h"
#include "presentation/virus_sound_mrg.h"
#include "presentation/zhendong_manager.h"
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
  using splitfire::VirusStandIns;
  using splitfire::WaveStandIns;
  VirusStandIns::EnsureReset();
  WaveStandIns::EnsureReset();
  PlayerStandIns::EnsureReset();

  PlayerStandIns::PlaySound = [](std::string_view name, float volume) { PlayVirusSound(name, volume); };

  VirusStandIns::PlaySound = [](std::string_view name, float volume, engine::Vec3) {
    PlayVirusSound(name, volume);
  };
  VirusStandIns::CameraShake = [] { VirusCameraShake::Instance().Shake(); };
  VirusStandIns::Vibrate = [] {
    if (ZhendongManager::instance) ZhendongManager::instance->zhendongBofang();
  };
  // Every virus may wear a ring; the manager joins a virus the first time it is set up.
  VirusStandIns::BubbleInit = [](engine::GameObject& virus, int order, int splitLevel, int colorLevel) {
    auto* ring = virus.get_component<BubbleEffectMrg>();
    if (!ring) ring = &virus.add_component<BubbleEffectMrg>();
    ring->Initi(order, static_cast<splitfire::SplitLevel>(splitLevel),
                static_cast<splitfire::ColorLevel>(colorLevel));
  };
  VirusStandIns::BubbleSprite = [](engine::GameObject& virus, int colorLevel) {
    if (auto* ring = virus.get_component<BubbleEffectMrg>())
      ring->SetBubbleSprite(static_cast<splitfire::ColorLevel>(colorLevel));
  };
  WaveStandIns::BossFanfareStart = [] {
    if (AudioManagers::instance) AudioManagers::instance->playYx(kFanfare);
  };
  WaveStandIns::BossFanfareStop = [] {
    if (AudioManagers::instance) AudioManagers::instance->tingzhiYx(kFanfare);
  };
}
