// The play world of the frame benchmarks: a fresh context and data folder, the virus side
// and the ship with its pools, and 15 viruses that do not die, spread over the upper
// playfield, put back now and then so they stay in the stream of bullets.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/virus_templates.h"
#include "engine/context.h"
#include "engine/log.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/game_context.h"
#include "foundation/named_pools.h"
#include "foundation/pools.h"
#include "player/player_templates.h"
#include "player/virus_player.h"
#include "save/save_binding.h"
#include "waves/virus_mrg.h"

struct ShipBenchWorld {
  std::filesystem::path folder;
  std::unique_ptr<engine::Context> context;
  splitfire::VirusMrg* mrg = nullptr;
  VirusPlayer* ship = nullptr;
  std::vector<engine::GameObject*> viruses;
  std::vector<engine::Vec3> starts;

  ShipBenchWorld(int bulletCopies, int effectCopies) {
    engine::set_log_quiet(true);
    char pattern[] = "/tmp/splitfire-bench-XXXXXX";
    folder = mkdtemp(pattern);
    engine::ContextConfig config;
    config.data_folder = folder;
    config.seed = 7;
    context = std::make_unique<engine::Context>(config);
    SetGameContext(context.get());
    BindSaveFiles(*context);
    VirusGameDataAdapter::Load();
    VirusGameDataAdapter::setLevel(50);
    engine::Scene& scene = context->scene();
    splitfire::RegisterVirusTemplates(scene);
    RegisterPlayerTemplates(scene);
    scene.create("Pools").add_component<Pools>();
    splitfire::ManageVirusPools(2);
    mrg = &scene.create("VirusMrg").add_component<splitfire::VirusMrg>();
    auto& bullets = scene.create("BulletPools").add_component<BulletPools>();
    auto& effects = scene.create("EffectPools").add_component<EffectPools>();
    bullets._originCount = bulletCopies;
    effects._originCount = effectCopies;
    AddPlayerPoolNames(bullets, effects);
    engine::GameObject& shipObject = scene.create("VirusPlayer");
    shipObject.transform().set_position({0, -5, 0});
    ship = &BuildVirusPlayer(shipObject);
  }
  ~ShipBenchWorld() {
    UnbindSaveFiles();
    context.reset();
    SetGameContext(nullptr);
    std::filesystem::remove_all(folder);
  }
  void SpawnViruses() {
    for (int i = 0; i < 15; ++i) {
      const float x = -3.6f + 0.9f * static_cast<float>(i % 9);
      const float y = 2.0f + 1.6f * static_cast<float>(i / 9) + 0.3f * static_cast<float>(i % 3);
      splitfire::VirusData data{4, 1000000000, 1.5f, {i % 2 ? 1.0f : -1.0f, 0.2f, 0}, 4};
      viruses.push_back(mrg->SpawnVirus("NormalVirus", data, {x, y, 0}, true));
      starts.push_back({x, y, 0});
    }
  }
  // The viruses wander; putting them back keeps them in the stream of bullets.
  void PlaceViruses() {
    for (std::size_t i = 0; i < viruses.size(); ++i) viruses[i]->transform().set_position(starts[i]);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) context->frame(1.0 / 60.0);
  }
};
