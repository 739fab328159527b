// The ship's world with the energy bar and the experience counter of the HUD, and helpers to
// lay drops in the field and grant power-ups as the chooser does.
#pragma once

#include "engine/object.h"
#include "engine/scene.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "props/prop_templates.h"
#include "props/virus_prop_move.h"
#include "tests/player/player_world.h"
#include "ui/progress_widgets.h"
#include "ui/ui_main_panel.h"

namespace splitfire::testing {

class PropsWorld : public PlayerWorld {
 public:
  PropsWorld() {
    hud = &scene().create("Hud").add_component<UIMainPanel>();
    experience = &scene().create("JingyanZhi").add_component<JingyanZhi>();
    experience->initJingyanTiao();
    experience->openChooser = [this] { ++chooserOpened; };
    VirusPlayerDataAdapter::Load();
  }

  // A block lying still at `at`: only what the test does moves it.
  engine::GameObject& Block(engine::Vec3 at, engine::Vec3 dir = {0, 0, 0}) {
    engine::GameObject* block = DropEnergyBlock(scene(), at);
    block->get_component<VirusPropMove>()->_moveDir = dir;
    return *block;
  }

  static void Grant(VirusPropEnum kind, float seconds) {
    Tool::EventManager::TriggerEvent(Events::VirusPropAddEvent(seconds, kind));
  }

  UIMainPanel* hud = nullptr;
  JingyanZhi* experience = nullptr;
  int chooserOpened = 0;
};

}  // namespace splitfire::testing
