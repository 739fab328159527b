// One frame of play with secondary weapons at their fastest: the try-out's base rates, the
// level that gives the 0.1 s floor (drones and blades charge fastest at level 0), against 15
// viruses and two split children each, tough enough never to die so every measured frame has
// the same load. Argument 1..8 mounts one weapon on the ship; 0 runs all eight at once; -1 is
// the same field with no weapon, the base the others add to. The main gun is off. Logic and
// physics, no drawing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/play_world.h"
#include "engine/physics.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "viceweapon/base_virus_vice_weapon.h"

namespace {

// Drives every weapon given, as the ship drives the one it carries.
class AllWeapons : public engine::Component {
 public:
  std::vector<BaseVirusViceWeapon*> weapons;

 protected:
  void on_frame() override {
    for (auto* w : weapons) w->OnUpdate();
  }
};

struct WeaponWorld : PlayWorld {
  explicit WeaponWorld(int slot) : PlayWorld(60, 30) {
    DataManager::initFuwuqi();
    for (auto& bean : PlayerDataManager::Instance().Data.fuwuqiList) {
      const bool charges = bean.id == 5 || bean.id == 6 || bean.id == 8;
      bean.sheshuLv = charges ? 0 : 1000;
      bean.atk = 1;
    }
    Step(20);
    ship->jisuanshesu = 1;
    ship->jisuanshesu2 = 0.1f;

    for (int i = 0; i < 15; ++i) {
      const float x = -3.6f + 0.9f * static_cast<float>(i % 9);
      const float y = 2.0f + 1.6f * static_cast<float>(i / 9) + 0.3f * static_cast<float>(i % 3);
      splitfire::VirusData data{4, 1000000000, 1.5f, {i % 2 ? 1.0f : -1.0f, 0.2f, 0}, 3};
      Add(data, {x, y, 0});
      for (int child = 0; child < 2; ++child) {
        splitfire::VirusData small{4, 1000000000, 2.0f, {child ? 1.0f : -1.0f, 0.5f, 0}, 1};
        Add(small, {x + (child ? 0.4f : -0.4f), y + 1.0f, 0});
      }
    }
    Step(130);  // the ship's own first mount switch is over
    if (slot == 0) {
      auto& driver = context->scene().create("AllWeapons").add_component<AllWeapons>();
      for (int k = 1; k <= 8; ++k) {
        engine::GameObject* mount = ship->_weaponList[static_cast<std::size_t>(k)];
        mount->set_active(true);
        auto* weapon = mount->get_component<BaseVirusViceWeapon>();
        weapon->IsUpdate = true;
        weapon->Initi();
        driver.weapons.push_back(weapon);
      }
    } else if (slot > 0) {
      ship->InitiViceWeapon(slot);
      Step(130);
      ship->CurViceWeapon()->IsUpdate = true;
      ship->CurViceWeapon()->Initi();
    }
    Step(300);  // shots in flight, drones out
  }
};

void BM_ViceWeaponFrame(benchmark::State& state) {
  WeaponWorld world(static_cast<int>(state.range(0)));
  const int hits = viceweapon::Hits();
  const std::int64_t frames = RunFrames(state, *world.context, 300, [&] { world.PlaceViruses(); });
  state.counters["colliders"] = static_cast<double>(world.context->physics().collider_count());
  state.counters["objects"] = static_cast<double>(world.context->scene().object_count());
  state.counters["hits_per_frame"] =
      static_cast<double>(viceweapon::Hits() - hits) / static_cast<double>(frames);
}
BENCHMARK(BM_ViceWeaponFrame)->DenseRange(-1, 8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
