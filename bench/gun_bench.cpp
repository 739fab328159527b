// One frame of play with the gun at its widest: the shot count at 10, ten volleys a second,
// firing into 15 viruses spread over the upper playfield (tough enough not to die, so every
// measured frame has the same load). Logic and physics, no drawing.
#include <benchmark/benchmark.h>

#include "bench/play_world.h"
#include "engine/physics.h"
#include "player/virus_player_data_adapter.h"

namespace {

struct GunWorld : PlayWorld {
  GunWorld() : PlayWorld(120, 30) {
    Step(6);
    SpawnViruses();
    VirusPlayerDataAdapter::setShootNum(10);
    ship->SetPlayerState(true, true);
    Step(120);  // the stream reaches the viruses
  }
};

void BM_GunFrameTenShotsFifteenViruses(benchmark::State& state) {
  GunWorld world;
  RunFrames(state, *world.context, 300, [&] { world.PlaceViruses(); });
  // Bodies as of the last frame: the ship, 15 viruses and the bullets in flight.
  state.counters["colliders"] = static_cast<double>(world.context->physics().collider_count());
  state.counters["touching"] = static_cast<double>(world.context->physics().touching_count());
  state.counters["objects"] = static_cast<double>(world.context->scene().object_count());
}
BENCHMARK(BM_GunFrameTenShotsFifteenViruses)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
