// One frame of play with the drops at their busiest: 40 energy blocks drifting and bouncing,
// the wingman trailing and firing, three power-ups running (doubled shots, doubled power,
// coin shots) into 15 viruses that do not die. Logic and physics, no drawing. The blocks
// are not collected (the ship has no control), so every measured frame has the same load.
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
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/game_context.h"
#include "foundation/named_pools.h"
#include "foundation/pools.h"
#include "foundation/timer_manager.h"
#include "player/player_templates.h"
#include "player/virus_friend.h"
#include "player/virus_player.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_move.h"
#include "props/prop_templates.h"
#include "save/save_binding.h"
#include "waves/virus_mrg.h"

namespace {

constexpr int kBlocks = 40;

struct PropsWorld {
  std::filesystem::path folder;
  std::unique_ptr<engine::Context> context;
  VirusPlayer* ship = nullptr;
  std::vector<engine::GameObject*> viruses;
  std::vector<engine::Vec3> starts;

  PropsWorld() {
    engine::set_log_quiet(true);
    char pattern[] = "/tmp/splitfire-props-bench-XXXXXX";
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
    scene.create("Pools").add_component<Pools>();
    splitfire::ManageVirusPools(2);
    auto* mrg = &scene.create("VirusMrg").add_component<splitfire::VirusMrg>();
    engine::GameObject& shipObject = scene.create("VirusPlayer");
    shipObject.transform().set_position({0, -5, 0});
    ship = &InstallPlayerSide(scene, shipObject);
    InstallPropSide(scene, *ship);
    VirusFriend& wingman = BuildVirusFriend(scene);
    Step(30);  // the pools fill one template per frame

    for (int i = 0; i < 15; ++i) {
      const float x = -3.6f + 0.9f * static_cast<float>(i % 9);
      const float y = 2.0f + 1.6f * static_cast<float>(i / 9) + 0.3f * static_cast<float>(i % 3);
      splitfire::VirusData data{4, 1000000000, 1.5f, {i % 2 ? 1.0f : -1.0f, 0.2f, 0}, 4};
      viruses.push_back(mrg->SpawnVirus("NormalVirus", data, {x, y, 0}, true));
      starts.push_back({x, y, 0});
    }
    VirusPlayerDataAdapter::setShootNum(3);
    ship->SetPlayerState(true, false);
    for (auto kind : {VirusPropEnum::ReinforceShootSpeed, VirusPropEnum::ReinforceShootPower,
                      VirusPropEnum::ShootCoin})
      Tool::EventManager::TriggerEvent(Events::VirusPropAddEvent(1e9f, kind));
    wingman.FllowTarget(ship->_playerMove);
    FillBlocks();
    Step(120);  // the streams reach the viruses
  }
  ~PropsWorld() {
    UnbindSaveFiles();
    context.reset();
    SetGameContext(nullptr);
    std::filesystem::remove_all(folder);
  }
  // Blocks lost through the floor come back at the top, as new kills would leave them.
  void FillBlocks() {
    while (static_cast<int>(alive.size()) < kBlocks) {
      const float x = -4.5f + 9.0f * static_cast<float>(alive.size() % 10) / 9;
      alive.push_back(DropEnergyBlock(context->scene(), {x, 6.0f + static_cast<float>(alive.size() % 4), 0})->id());
    }
  }
  void Refresh() {
    std::erase_if(alive, [this](engine::ObjectId id) { return context->scene().find(id) == nullptr; });
    FillBlocks();
    for (std::size_t i = 0; i < viruses.size(); ++i) viruses[i]->transform().set_position(starts[i]);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) context->frame(1.0 / 60.0);
  }
  std::vector<engine::ObjectId> alive;
};

void BM_PropsFrameFortyBlocksWingmanThreePowerUps(benchmark::State& state) {
  PropsWorld world;
  std::int64_t frames = 0;
  for (auto _ : state) {
    if (++frames % 60 == 0) {
      state.PauseTiming();
      world.Refresh();
      state.ResumeTiming();
    }
    world.context->frame(1.0 / 60.0);
  }
  state.counters["blocks"] = static_cast<double>(world.alive.size());
  state.counters["colliders"] = static_cast<double>(world.context->physics().collider_count());
  state.counters["timers"] = static_cast<double>(TimerManager::Instance().TimerCount());
}
BENCHMARK(BM_PropsFrameFortyBlocksWingmanThreePowerUps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
