// One frame of play with the drops at their busiest: 40 energy blocks drifting and bouncing,
// the wingman trailing and firing, three power-ups running (doubled shots, doubled power,
// coin shots) into 15 viruses that do not die. Logic and physics, no drawing. The blocks
// are not collected (the ship has no control), so every measured frame has the same load.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/play_world.h"
#include "engine/physics.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/timer_manager.h"
#include "player/virus_friend.h"
#include "player/virus_player_data_adapter.h"
#include "props/prop_templates.h"

namespace {

constexpr int kBlocks = 40;

struct PropsWorld : PlayWorld {
  PropsWorld() : PlayWorld(60, 20) {
    InstallPropSide(context->scene(), *ship);
    VirusFriend& wingman = BuildVirusFriend(context->scene());
    Step(20);  // the pools fill one template per frame
    SpawnViruses();
    VirusPlayerDataAdapter::setShootNum(3);
    ship->SetPlayerState(true, false);
    for (auto kind :
         {VirusPropEnum::ReinforceShootSpeed, VirusPropEnum::ReinforceShootPower, VirusPropEnum::ShootCoin})
      Tool::EventManager::TriggerEvent(Events::VirusPropAddEvent(1e9f, kind));
    wingman.FllowTarget(ship->_playerMove);
    Refresh();
    Step(120);  // the streams reach the viruses
  }
  // Blocks lost through the floor come back at the top, as new kills would leave them.
  void Refresh() {
    std::erase_if(alive, [this](engine::ObjectId id) { return context->scene().find(id) == nullptr; });
    while (static_cast<int>(alive.size()) < kBlocks) {
      const auto n = static_cast<float>(alive.size());
      const engine::Vec3 at{-4.5f + std::fmod(n, 10.0f), 6.0f + std::fmod(n, 4.0f), 0};
      alive.push_back(DropEnergyBlock(context->scene(), at)->id());
    }
    PlaceViruses();
  }
  std::vector<engine::ObjectId> alive;
};

void BM_PropsFrameFortyBlocksWingmanThreePowerUps(benchmark::State& state) {
  PropsWorld world;
  RunFrames(state, *world.context, 60, [&] { world.Refresh(); });
  state.counters["blocks"] = static_cast<double>(world.alive.size());
  state.counters["colliders"] = static_cast<double>(world.context->physics().collider_count());
  state.counters["timers"] = static_cast<double>(TimerManager::Instance().TimerCount());
}
BENCHMARK(BM_PropsFrameFortyBlocksWingmanThreePowerUps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
