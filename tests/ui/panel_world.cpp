/*
 * Builds a world with the flow controller and all panels, then lets tests drive it by object name.
 * The constructor binds the save files and writes the language before creating anything that reads
 * them, and builds the panels last, once ship and controller exist. A tap goes through find,
 * centre and the interface's hit test, then steps the world so the press is handled. The player
 * record is a process-wide singleton, so the destructor unbinds the save files.
 */
#include "tests/ui/panel_world.h"

#include <functional>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "i18n/language.h"
#include "save/data_manager.h"

PanelWorld::PanelWorld(std::string language, bool with_menu_data) {
  context().assets().add_root(std::filesystem::path(SPLITFIRE_SOURCE_DIR) / "assets");
  BindSaveFiles(context());
  VirusGameDataAdapter::Unload();
  // The table reads the saved choice when it is created.
  PlayerDataManager::Instance().Data.savelanguage = SystemLanguageFromTag(language);
  if (with_menu_data) scene().create("DataManager").add_component<DataManager>();
  // A player who has seen the intro: it would cover the title (its own test asks for it).
  PlayerDataManager::Instance().Data.isKaichangbai = false;
  ship = &scene().create("VirusPlayer");
  ship->set_tag("Player");
  ship->transform().set_position({0.11f, -15, 0});
  mrg = &scene().create("VirusGameMrg").add_component<VirusGameMrg>();
  mrg->_virusPlayer = ship;
  BuildPanels(context());
}

// This body runs before the member world is destroyed, so the context is still alive while the
// save files are unbound.
PanelWorld::~PanelWorld() {
  VirusGameDataAdapter::Unload();
  UnbindSaveFiles();
}

// Searches depth first, a parent before its children, and stops at the first match. Null means
// nothing matched; passed on as a root, it widens the next search to the whole scene.
engine::GameObject* PanelWorld::find(const std::string& name, engine::GameObject* root) {
  engine::GameObject* found = nullptr;
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    if (found) return;
    if (o.name() == name) {
      found = &o;
      return;
    }
    for (auto* c : o.children()) walk(*c);
  };
  if (root) {
    walk(*root);
  } else {
    for (auto* r : scene().roots()) walk(*r);
  }
  return found;
}

engine::Vec2 PanelWorld::centre(engine::GameObject& object) {
  engine::Vec2 c[4];
  object.get_component<engine::RectTransform>()->screen_corners(c);
  return (c[0] + c[2]) * 0.5f;
}

bool PanelWorld::visible(const std::string& name) {
  auto* o = find(name);
  return o && o->active_in_hierarchy();
}

bool PanelWorld::tap(const std::string& name, engine::GameObject* root) {
  engine::GameObject* o = find(name, root);
  if (!o || !o->active_in_hierarchy()) return false;
  engine::Vec2 at = centre(*o);
  auto& ui = engine::UiSystem::of(context());
  engine::GameObject* hit = ui.hit_test(at);
  // A hit on a child such as a label counts when its nearest button is the target's own. The press
  // is sent even if something else covers the target, and then that object receives it.
  bool ok = hit && (hit == o ||
                    hit->get_component_in_parent<engine::UiButton>() == o->get_component<engine::UiButton>());
  context().input().inject_pointer(engine::PointerPhase::Down, at);
  step();
  context().input().inject_pointer(engine::PointerPhase::Up, at);
  step();
  return ok;
}

bool PanelWorld::step_until(const std::function<bool()>& done, double max_seconds) {
  // Checks before stepping, so a condition that already holds costs no frame; the final check
  // covers the last step.
  for (double t = 0; t < max_seconds; t += TestWorld::kFrameSeconds) {
    if (done()) return true;
    step();
  }
  return done();
}

void PanelWorld::to_title() { step_seconds(2.0 + 0.6 + 1.0 + 0.2); }

void PanelWorld::start_run() {
  to_title();
  tap("StartButton");
  step();
}
