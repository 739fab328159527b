// One frame (logic and physics, no drawing) at the peak load of play: level 50, fifteen
// viruses of split level 4 (plain ones, or the kinds that act on others) breaking up under steady fire. Each
// frame ten hits land on random live viruses (four hits kill one); the splits fill the playfield with
// children, and a fresh fifteen arrive whenever the field is cleared; each kill bursts from the effect pool.
// Reported per frame: time, live viruses and physics bodies.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/death_explosion.h"
#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/game_context.h"
#include "presentation/virus_camera_shake.h"
#include "save/save_binding.h"
#include "waves/virus_mrg.h"
#include "waves/virus_side.h"

namespace {

using namespace splitfire;

engine::ContextConfig Config(const std::filesystem::path& folder) {
  engine::ContextConfig config;
  config.seed = 50;
  config.data_folder = folder;
  config.headless = true;
  config.start_date = engine::DateTime::from_parts(2026, 12, 23, 10, 0, 0);
  return config;
}

struct Peak {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "splitfire-virus-bench";
  std::unique_ptr<engine::Context> ctx;
  VirusMrg* mrg = nullptr;
  // The kinds of each fresh fifteen, in turn.
  std::vector<std::string> kinds;

  explicit Peak(std::vector<std::string> mix) : kinds(std::move(mix)) {
    engine::set_log_quiet(true);
    std::filesystem::create_directories(folder);
    ctx = std::make_unique<engine::Context>(Config(folder));
    SetGameContext(ctx.get());
    BindSaveFiles(*ctx);
    VirusGameDataAdapter::Load();
    VirusGameDataAdapter::setLevel(50);
    // The camera rig comes first, as in the game: every kill with its effect shakes it.
    ctx->scene().create("Camera").add_component<VirusCameraShake>();
    mrg = &InstallVirusSide(ctx->scene(), 40);
    InstallDeathBursts(ctx->scene());  // every kill bursts into fragments, as in play
    ctx->frame(1.0 / 60);
  }
  ~Peak() {
    UnbindSaveFiles();
    ctx.reset();
    SetGameContext(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Refill() {
    engine::Random& random = ctx->random();
    for (int i = 0; i < 15; ++i) {
      const int colour = random.range(0, 9);
      const int health = VirusTool::GetVirusHealthByColorLevel("NormalVirus", 50, colour, random);
      const float angle = random.range(-20.0f, 20.0f) * engine::kDegToRad;
      const engine::Vec3 at{random.range(-4.5f, 4.5f), random.range(-2.0f, 9.0f), 0};
      mrg->SpawnVirus(kinds[static_cast<std::size_t>(i) % kinds.size()],
                      VirusData{colour, health, 3, {std::sin(angle), -std::cos(angle), 0}, 4}, at, true);
    }
  }

  void Frame() {
    if (mrg->LiveCount() == 0) Refill();
    for (int shot = 0; shot < 10 && mrg->LiveCount() > 0; ++shot) {
      engine::GameObject* go = mrg->GetRandomVirus();
      auto* virus = go->get_component<BaseVirus>();
      if (!virus->IsDeath) virus->Injured(static_cast<float>(virus->TotalHealth) * 0.26f, true);
    }
    ctx->frame(1.0 / 60);
  }
};

void Run(benchmark::State& state, Peak& peak) {
  // Warm the pools up to the largest crowd of the cycle.
  for (int i = 0; i < 600; ++i) peak.Frame();
  double live = 0, bodies = 0, most = 0;
  for (auto _ : state) {
    peak.Frame();
    live += peak.mrg->LiveCount();
    bodies += static_cast<double>(peak.ctx->physics().collider_count());
    most = std::max(most, static_cast<double>(peak.mrg->LiveCount()));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["live_avg"] = live / n;
  state.counters["live_max"] = most;
  state.counters["bodies_avg"] = bodies / n;
}
void BM_VirusPeakFrame(benchmark::State& state) {
  Peak peak({"ThreePointsVirus", "NormalVirus", "NormalVirus", "NormalVirus", "NormalVirus"});
  Run(state, peak);
}
BENCHMARK(BM_VirusPeakFrame)->Unit(benchmark::kMicrosecond);

// The same load with the kinds that search their neighbours every frame or round (healer,
// adsorber, vampire, swallower), the dart thrower's darts and the exploder's bursts.
void BM_VirusPeakFrameActingKinds(benchmark::State& state) {
  Peak peak({"NormalVirus", "CureVirus", "AdsorptionVirus", "VampireVirus", "SwallowVirus", "DartVirus",
             "ExplosiveVirus", "RegenerativeVirus", "SlowDownVirus"});
  Run(state, peak);
}
BENCHMARK(BM_VirusPeakFrameActingKinds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
