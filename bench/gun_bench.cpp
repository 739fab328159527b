// One frame of play with the gun at its widest: the shot count at 10, ten volleys a second,
// firing into 15 viruses spread over the upper playfield (tough enough not to die, so every
// measured frame has the same load). Logic and physics, no drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/virus_templates.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/game_context.h"
#include "foundation/named_pools.h"
#include "foundation/pools.h"
#include "player/player_templates.h"
#include "player/virus_player.h"
#include "player/virus_player_data_adapter.h"
#include "save/save_binding.h"
#include "waves/virus_mrg.h"

namespace {

struct GunWorld {
  std::filesystem::path folder;
  std::unique_ptr<engine::Context> context;
  VirusPlayer* ship = nullptr;
  std::vector<engine::GameObject*> viruses;
  std::vector<engine::Vec3> starts;

  GunWorld() {
    engine::set_log_quiet(true);
    char pattern[] = "/tmp/splitfire-gun-bench-XXXXXX";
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
    auto* mrg = &scene.create("VirusMrg").add_component<splitfire::VirusMrg>();
    auto& bullets = scene.create("BulletPools").add_component<BulletPools>();
    auto& effects = scene.create("EffectPools").add_component<EffectPools>();
    bullets._originCount = 120;
    effects._originCount = 30;
    AddPlayerPoolNames(bullets, effects);
    engine::GameObject& shipObject = scene.create("VirusPlayer");
    shipObject.transform().set_position({0, -5, 0});
    ship = &BuildVirusPlayer(shipObject);
    Step(6);

    for (int i = 0; i < 15; ++i) {
      const float x = -3.6f + 0.9f * static_cast<float>(i % 9);
      const float y = 2.0f + 1.6f * static_cast<float>(i / 9) + 0.3f * static_cast<float>(i % 3);
      splitfire::VirusData data{4, 1000000000, 1.5f, {i % 2 ? 1.0f : -1.0f, 0.2f, 0}, 4};
      viruses.push_back(mrg->SpawnVirus("NormalVirus", data, {x, y, 0}, true));
      starts.push_back({x, y, 0});
    }
    VirusPlayerDataAdapter::setShootNum(10);
    ship->SetPlayerState(true, true);
    Step(120);  // the stream reaches the viruses
  }
  ~GunWorld() {
    UnbindSaveFiles();
    context.reset();
    SetGameContext(nullptr);
    std::filesystem::remove_all(folder);
  }
  // The viruses wander; putting them back now and then keeps them in the stream of bullets.
  void PlaceViruses() {
    for (std::size_t i = 0; i < viruses.size(); ++i) viruses[i]->transform().set_position(starts[i]);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) context->frame(1.0 / 60.0);
  }
};

void BM_GunFrameTenShotsFifteenViruses(benchmark::State& state) {
  GunWorld world;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (++frames % 300 == 0) {
      state.PauseTiming();
      world.PlaceViruses();
      state.ResumeTiming();
    }
    world.context->frame(1.0 / 60.0);
  }
  // Bodies as of the last frame: the ship, 15 viruses and the bullets in flight.
  state.counters["colliders"] = static_cast<double>(world.context->physics().collider_count());
  state.counters["touching"] = static_cast<double>(world.context->physics().touching_count());
  state.counters["objects"] = static_cast<double>(world.context->scene().object_count());
}
BENCHMARK(BM_GunFrameTenShotsFifteenViruses)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
