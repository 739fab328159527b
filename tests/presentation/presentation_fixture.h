// A game world with the presentation services built over a silent audio service, and a
// packaged-resources folder holding an (empty) clip for every sound but one, so that plays
// are counted and the missing clip shows how a gap in the resources behaves.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "presentation/build_presentation.h"
#include "presentation/virus_sound_type.h"
#include "save/player_data_manager.h"
#include "tests/support/test_world.h"

// A folder of empty clips under `folder`, added to the packaged resources, and a silent audio
// service over them that counts what is played.
inline engine::Audio& InstallTestSounds(engine::Context& context, const std::filesystem::path& folder,
                                        VirusSoundType missing) {
  const auto sounds = folder / "Sounds";
  std::filesystem::create_directories(sounds);
  auto clip = [&](std::string_view name) { std::ofstream(sounds / (std::string(name) + ".wav")); };
  for (auto name : kVirusSoundNames)
    if (name != VirusSoundName(missing)) clip(name);
  for (auto name : {"ButtonClick", "WheelSpin", "Fanfare", "Music1", "Music2", "Music3"}) clip(name);
  context.assets().add_root(folder);
  return context.install(
      std::make_unique<engine::Audio>(context, engine::AudioConfig{.device = engine::AudioDevice::Never}));
}

class PresentationTest : public ::testing::Test {
 protected:
  static constexpr VirusSoundType kMissing = VirusSoundType::ViceBullet8;

  PresentationTest() {
    audio = &InstallTestSounds(world.context(), world.data_folder() / "resources", kMissing);
    BuildPresentation(world.context());
    world.step();  // everything has started
  }

  PlayerSave& record() { return PlayerDataManager::Instance().Data; }

  TestWorld world;
  engine::Audio* audio = nullptr;
};
