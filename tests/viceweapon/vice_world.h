// A test world with the ship and its eight weapon mounts: a weapon is armed by hand (mounted,
// switched in, firing) without the main gun, and still viruses are placed where a shot goes.
#pragma once

#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "tests/player/player_world.h"
#include "viceweapon/base_virus_vice_weapon.h"

namespace splitfire::testing {

class ViceWorld : public PlayerWorld {
 public:
  ViceWorld() {
    DataManager::initFuwuqi();
    step(20);  // every pool name has its copies
  }

  FuwuqiBean& Slot(int slot) {
    return PlayerDataManager::Instance().Data.fuwuqiList.at(static_cast<std::size_t>(slot));
  }

  // Mounts weapon `slot` with the saved level and strength given, waits out the switch and
  // starts it firing as the ship's firing switch would.
  template <class Weapon>
  Weapon& Arm(int slot, int lv = 1, double atk = 1) {
    Slot(slot).sheshuLv = lv;
    Slot(slot).atk = atk;
    ship->InitiViceWeapon(slot);
    step_seconds(2.1);
    auto* weapon = ship->_weaponList[static_cast<std::size_t>(slot)]->get_component<Weapon>();
    weapon->IsUpdate = true;
    weapon->Initi();
    return *weapon;
  }

  // A virus that neither moves nor splits.
  BaseVirus& Still(int health, engine::Vec3 at, int split = 0) {
    return Spawn("NormalVirus", Data(8, health, split, 0), at);
  }
};

}  // namespace splitfire::testing
