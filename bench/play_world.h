// A playfield for frame benchmarks: a context with its own data folder, the save bound, level
// 50, the viruses' and the ship's templates and pools, the spawner and the ship at the
// bottom. Viruses added by hand wander; PlaceViruses puts them back where they started.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

struct PlayWorld {
  std::filesystem::path folder;
  std::unique_ptr<engine::Context> context;
  splitfire::VirusMrg* mrg = nullptr;
  VirusPlayer* ship = nullptr;
  std::vector<engine::GameObject*> viruses;
  std::vector<engine::Vec3> starts;

  PlayWorld(int bulletCopies, int effectCopies) {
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
  ~PlayWorld() {
    UnbindSaveFiles();
    context.reset();
    SetGameContext(nullptr);
    std::filesystem::remove_all(folder);
  }
  PlayWorld(const PlayWorld&) = delete;
  PlayWorld& operator=(const PlayWorld&) = delete;

  void Add(const splitfire::VirusData& data, engine::Vec3 at) {
    viruses.push_back(mrg->SpawnVirus("NormalVirus", data, at, true));
    starts.push_back(at);
  }
  // Fifteen viruses that do not die, spread over the upper playfield.
  void SpawnViruses() {
    for (int i = 0; i < 15; ++i) {
      const float x = -3.6f + 0.9f * static_cast<float>(i % 9);
      const float y = 2.0f + 1.6f * static_cast<float>(i / 9) + 0.3f * static_cast<float>(i % 3);
      Add(splitfire::VirusData{4, 1000000000, 1.5f, {i % 2 ? 1.0f : -1.0f, 0.2f, 0}, 4}, {x, y, 0});
    }
  }
  void PlaceViruses() {
    for (std::size_t i = 0; i < viruses.size(); ++i) viruses[i]->transform().set_position(starts[i]);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) context->frame(1.0 / 60.0);
  }
};

// The timed loop of the frame benchmarks: one frame an iteration, and every `every` frames an
// untimed `refresh` (viruses put back, blocks topped up) so the field stays as measured.
inline std::int64_t RunFrames(benchmark::State& state, engine::Context& context, int every,
                              const std::function<void()>& refresh) {
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (++frames % every == 0) {
      state.PauseTiming();
      refresh();
      state.ResumeTiming();
    }
    context.frame(1.0 / 60.0);
  }
  return frames;
}
