// The hot paths of the foundation: raising a record to a handful of listeners, and the pool
// round trips that replace creating and destroying objects during play.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/game_context.h"
#include "foundation/named_pools.h"
#include "foundation/pools.h"

namespace {

// Measures raising an event to ten listeners and a spawn and despawn round trip through each of
// two pool types. The event benchmark runs with the game context set to null, while the pool
// benchmarks each build a World, which publishes a fresh engine context and registers the "Dot"
// template that they spawn. Both pools are configured and started before the timed loop.
struct CoinListener : Tool::IEventListener<Events::UIVirusAddLevelCoinEvent> {
  float sum = 0;
  void OnEvent(Events::UIVirusAddLevelCoinEvent e) override { sum += e.WorldPos.x; }
};

void BM_TriggerEventTenListeners(benchmark::State& state) {
  SetGameContext(nullptr);
  std::vector<CoinListener> listeners(10);
  // The listeners are registered by address, so the vector gets its full size first; growing it
  // later would move them and leave those pointers dangling.
  for (auto& l : listeners) Tool::EventManager::AddListener<Events::UIVirusAddLevelCoinEvent>(&l);
  for (auto _ : state) Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent({1, 2}));
  // Reading a sum here keeps the compiler from discarding the listeners' additions as unused work.
  benchmark::DoNotOptimize(listeners[0].sum);
  SetGameContext(nullptr);
}
BENCHMARK(BM_TriggerEventTenListeners);

struct World {
  std::unique_ptr<engine::Context> context;
  World() {
    engine::set_log_quiet(true);
    engine::ContextConfig config;
    config.data_folder = "/tmp/splitfire-bench";
    context = std::make_unique<engine::Context>(config);
    SetGameContext(context.get());
    context->scene().register_template("Dot", [](engine::GameObject&) {});
  }
  ~World() {
    // The context is destroyed while it is still the published game context, and the pointer is
    // cleared only afterwards so that it does not dangle.
    context.reset();
    SetGameContext(nullptr);
  }
};

void BM_PoolsSpawnDespawn(benchmark::State& state) {
  World world;
  engine::GameObject& holder = world.context->scene().create("Pools");
  // The holder stays inactive while the bin and the interval are filled in, so the pool becomes
  // active with its settings complete.
  holder.set_active(false);
  Pools& pools = holder.add_component<Pools>();
  auto bin = std::make_unique<Pool>();
  bin->Template = "Dot";
  bin->InstancesToPreallocate = 16;
  // The move leaves bin empty, so its fields must be set before this line.
  pools.recycleBinCollection.push_back(std::move(bin));
  pools.cullExcessObjectsInterval = 0;
  holder.set_active(true);
  for (auto _ : state) {
    engine::GameObject* go = Pools::Spawn("Dot", {1, 1, 0}, 0);
    Pools::Despawn(go);
  }
}
BENCHMARK(BM_PoolsSpawnDespawn);

void BM_NamedPoolSpawnDeSpawn(benchmark::State& state) {
  World world;
  BulletPools& pools = world.context->scene().create("BulletPools").add_component<BulletPools>();
  pools._bulletList = {"Dot"};
  pools._originCount = 16;
  // The pools fill one template per frame, so this single frame is enough for the one name in the
  // list.
  world.context->frame(1.0 / 60.0);
  for (auto _ : state) {
    // The copy goes back in the same iteration, so at most one of the 16 is out at a time.
    engine::GameObject* go = pools.Spawn("Dot");
    pools.DeSpawn(go);
  }
}
BENCHMARK(BM_NamedPoolSpawnDeSpawn);

}  // namespace

BENCHMARK_MAIN();
