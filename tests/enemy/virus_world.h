// A test world with the virus side of a scene: the save files bound to its folder, the run
// data at a chosen level, the pools with a bin per kind, the virus templates and the spawner.
// Helpers spawn a virus by hand and watch the events a virus raises.
#pragma once

#include <string>
#include <vector>

#include "enemy/base_virus.h"
#include "enemy/virus_move.h"
#include "enemy/virus_templates.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/pools.h"
#include "player/virus_player.h"
#include "save/save_binding.h"
#include "tests/support/test_world.h"
#include "ui/progress_widgets.h"
#include "waves/virus_mrg.h"
#include "waves/virus_side.h"
#include "waves/wave_virus_data.h"

namespace splitfire::testing {

// Counts the coin flights and the state changes raised on the bus.
class BusRecorder : public Tool::IEventListener<Events::UIVirusAddLevelCoinEvent>,
                    public Tool::IEventListener<Events::VirusGameStateEvent> {
 public:
  BusRecorder() {
    Tool::EventManager::AddListener<Events::UIVirusAddLevelCoinEvent>(this);
    Tool::EventManager::AddListener<Events::VirusGameStateEvent>(this);
  }
  ~BusRecorder() override {
    Tool::EventManager::RemoveListener<Events::UIVirusAddLevelCoinEvent>(this);
    Tool::EventManager::RemoveListener<Events::VirusGameStateEvent>(this);
  }
  void OnEvent(Events::UIVirusAddLevelCoinEvent) override { ++coinFlights; }
  void OnEvent(Events::VirusGameStateEvent e) override { states.push_back(e.GameState); }

  int coinFlights = 0;
  std::vector<VirusGameState> states;
};

class VirusWorld : public TestWorld {
 public:
  explicit VirusWorld(int level = 1, std::uint64_t seed = kSeed) : TestWorld(seed) {
    BindSaveFiles(context());
    VirusGameDataAdapter::Load();
    VirusGameDataAdapter::setLevel(level);
    WaveVirusDataAdapter::Reset();
    mrg = &InstallVirusSide(scene(), 2);
    step();
  }
  ~VirusWorld() { UnbindSaveFiles(); }

  // A virus born from `data` at `at`, on the live list, as a split child would be.
  BaseVirus& Spawn(const std::string& kind, VirusData data, engine::Vec3 at) {
    engine::GameObject* go = mrg->SpawnVirus(kind, data, at, true);
    return *go->get_component<BaseVirus>();
  }
  std::vector<BaseVirus*> Live() const {
    std::vector<BaseVirus*> out;
    for (auto* go : mrg->_virusObjects) out.push_back(go->get_component<BaseVirus>());
    return out;
  }
  // A bare ship at `at`: what the viruses steer for and the weapons measure from.
  engine::GameObject& AddShip(engine::Vec3 at) {
    engine::GameObject& ship = scene().create("Ship");
    ship.transform().set_position(at);
    ship.add_component<VirusPlayer>();
    return ship;
  }
  // The end-of-wave banner, with a banner object to show or (by default) none: the spawner
  // then hands each cleared wave to it and goes no further.
  JiesuanTishi& AddBanner(bool withBanner = false) {
    auto& tishi = scene().create("JiesuanTishi").add_component<JiesuanTishi>();
    if (withBanner) {
      tishi.banner = &scene().create("banner");
      tishi.banner->set_active(false);
    }
    return tishi;
  }
  // Lets a guarded action (playG) through again.
  void PassGuard() { clock().advance(3); }

  VirusMrg* mrg = nullptr;
};

inline VirusData Data(int colour, int health, int split, float speed = 0, engine::Vec3 dir = {0, -1, 0}) {
  return VirusData{colour, health, speed, dir, split};
}

}  // namespace splitfire::testing
