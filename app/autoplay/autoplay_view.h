// What the player bot sees of one frame, as a person would: where the ship, the viruses and
// the energy blocks are, and which known buttons are on screen and can be pressed (visible, interactable,
// opaque, and the topmost thing under their centre).
#pragma once

#include <cstdint>
#include <vector>

#include "app/autoplay/autoplay_roles.h"
#include "engine/math.h"
#include "engine/render.h"

namespace engine {
class Context;
}

namespace splitfire::autoplay {

struct SeenVirus {
  std::uint64_t id = 0;
  engine::Vec2 world;
  float radius = 0.5f;  // world units, from the drawn size
};

struct SeenButton {
  Role role = Role::Start;
  int slot = 0;
  std::uint64_t id = 0;
  engine::Vec2 centre;    // reference frame, y down
  engine::Vec2 min, max;  // screen box of the rectangle
  // Upgrade buttons: the level written on it, and whether its affordable hint is shown; a daily
  // button: whether it shows its mark (something to claim). The shop's buttons use `hinted` for
  // what they show (see autoplay_shop.h) and `price` for the diamonds written on a weapon's lock
  // or beside the buy button of today's offer.
  int level = 0;
  bool hinted = false;
  int price = 0;
  // Exchange window buttons only: the diamonds owned and chosen, as the window shows them. A
  // handbook cell or a language button: `hinted` says the kind was met / the language is current.
  int owned = 0;
  int chosen = 0;
  // A handbook cell: its progress bar is full (a reward waits on the kind's page).
  bool full = false;
};

struct Sight {
  engine::CameraView view;  // the camera of the frame looked at
  bool ship = false;
  engine::Vec2 ship_world;
  engine::Vec2 ship_screen;
  std::vector<SeenVirus> viruses;
  std::vector<engine::Vec2> blocks;  // energy blocks lying in the field (world)
  std::vector<SeenButton> buttons;   // pressable ones only
  int diamonds = -1;                 // the weapon panel's diamond counter, when it is shown
  int title_diamonds = -1;           // the title's diamond counter, when it is shown
  int handbook_page = 0;             // the page the handbook's list says it shows (0: none)
  // The tutorial pointer on screen (0: none; 1..3 its step).
  int tutorial_pointer = 0;

  const SeenButton* button(Role role, int slot = 0) const {
    for (const auto& b : buttons)
      if (b.role == role && (slot == 0 || b.slot == slot)) return &b;
    return nullptr;
  }
};

// Fills `out` (reusing its storage) from the scene as it stands.
void Look(engine::Context& context, Sight& out);

}  // namespace splitfire::autoplay
