// The sound effects a test world asked for, heard through the game's own sound manager over
// a silent audio service and a folder of empty clips: what reached the speaker, by name.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "presentation/virus_sound_mrg.h"
#include "presentation/virus_sound_type.h"
#include "tests/support/test_world.h"

class SoundLog {
 public:
  explicit SoundLog(TestWorld& world) {
    const auto sounds = world.data_folder() / "sound_log" / "Sounds";
    std::filesystem::create_directories(sounds);
    for (auto name : kVirusSoundNames) std::ofstream(sounds / (std::string(name) + ".wav"));
    world.context().assets().add_root(world.data_folder() / "sound_log");
    audio_ = &world.context().install(std::make_unique<engine::Audio>(
        world.context(), engine::AudioConfig{.device = engine::AudioDevice::Never}));
    mrg_ = &world.scene().create("VirusSoundMrg").add_component<VirusSoundMrg>();
  }

  // Every sound played at least once, in the order of the types.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [type, found] : mrg_->_cacheClips)
      if (found) names.emplace_back(VirusSoundName(type));
    return names;
  }
  std::uint64_t Plays() const { return audio_->played_count(); }

 private:
  engine::Audio* audio_ = nullptr;
  VirusSoundMrg* mrg_ = nullptr;
};
