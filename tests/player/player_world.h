// A test world with the ship in it: the virus side of VirusWorld, the ship's templates, the
// bullet, effect and prop pools filled, its pick-up sensor and power-up manager, and the ship built at the
// bottom of the playfield. Helpers press the pointer in world coordinates and count the bullets in flight.
#pragma once

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/render.h"
#include "foundation/named_pools.h"
#include "player/player_templates.h"
#include "player/virus_player.h"
#include "player/virus_player_bullet.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_move.h"
#include "player/virus_player_shoot.h"
#include "props/prop_templates.h"
#include "tests/enemy/virus_world.h"

namespace splitfire::testing {

class PlayerWorld : public VirusWorld {
 public:
  static constexpr engine::Vec3 kStart{0, -5, 0};

  PlayerWorld() {
    RegisterPlayerTemplates(scene());
    auto& bullets = scene().create("BulletPools").add_component<BulletPools>();
    auto& effects = scene().create("EffectPools").add_component<EffectPools>();
    bullets._originCount = 20;
    effects._originCount = 5;
    AddPlayerPoolNames(bullets, effects);
    engine::GameObject& shipObject = scene().create("VirusPlayer");
    shipObject.transform().set_position(kStart);
    ship = &BuildVirusPlayer(shipObject);
    InstallPropSide(scene(), *ship);
    step(12);  // the pools fill one template per frame
  }

  engine::GameObject& Ship() { return ship->game_object(); }
  engine::Vec3 ShipPos() { return Ship().transform().position(); }
  VirusPlayerShoot& Gun() { return *ship->_playerShoot; }
  VirusPlayerMove& Move() { return *ship->_playerMove; }

  void Pointer(engine::PointerPhase phase, engine::Vec2 world) {
    context().input().inject_pointer(phase, engine::world_to_screen(context(), world));
  }
  void Key(engine::Key key, bool down) { context().input().inject_key(key, down); }

  // Bullets out of the pool, of every look.
  std::vector<engine::GameObject*> Bullets() {
    std::vector<engine::GameObject*> out;
    std::vector<VirusBulletDamage*> found;
    scene().find_objects_of_type<VirusBulletDamage>(found);
    for (auto* b : found)
      if (b->game_object().parent() == nullptr) out.push_back(&b->game_object());
    return out;
  }

  VirusPlayer* ship = nullptr;
};

}  // namespace splitfire::testing
