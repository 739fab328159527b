// A test world with the flow controller and every panel built, the packaged text table,
// and pointer presses at the centre of interface objects (as a player's taps arrive).
#pragma once

#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "save/player_data_manager.h"
#include "save/save_binding.h"
#include "tests/support/test_world.h"
#include "ui/build_panels.h"

class PanelWorld {
 public:
  // `with_menu_data`: also the menu's data component (weapon slots, daily rollover), as in the game.
  explicit PanelWorld(std::string language = "zh-CN", bool with_menu_data = false);
  ~PanelWorld();

  engine::Context& context() { return world.context(); }
  engine::Scene& scene() { return world.scene(); }
  PlayerSave& record() { return PlayerDataManager::Instance().Data; }
  void step(int frames = 1) { world.step(frames); }
  void step_seconds(double s) { world.step_seconds(s); }

  // The first object of that name anywhere below `root` (null: the whole scene), inactive ones too.
  engine::GameObject* find(const std::string& name, engine::GameObject* root = nullptr);
  // Centre of an interface object in the reference frame (y down).
  engine::Vec2 centre(engine::GameObject& object);
  // A tap: down and up at the object's centre, one frame each. False when no visible,
  // active object takes the press there (a player could not press it).
  bool tap(const std::string& name, engine::GameObject* root = nullptr);
  bool visible(const std::string& name);

  // Frames until `done` holds; false when it still does not after `max_seconds`.
  bool step_until(const std::function<bool()>& done, double max_seconds = 10);

  // Loading, the ship flying in, the title waiting.
  void to_title();
  void start_run();

  TestWorld world;
  engine::GameObject* ship = nullptr;
  VirusGameMrg* mrg = nullptr;
};
