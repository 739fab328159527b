/*
 * Turns the held direction name into movement: on_physics_step looks leix up in a table of unit
 * offsets and moves tran by the match times suzhi. A name outside the table falls through the loop
 * and leaves tran where it is.
 */
#include "player/anjian_manager.h"

#include <array>
#include <string_view>

#include "engine/object.h"

namespace {

struct PadDirection {
  std::string_view name;
  float x, y;
};

constexpr std::array<PadDirection, 8> kDirections = {{{"left", -1, 0},
                                                      {"right", 1, 0},
                                                      {"top", 0, 1},
                                                      {"bottom", 0, -1},
                                                      {"youshang", 1, 1},
                                                      {"zuoshang", -1, 1},
                                                      {"youxia", 1, -1},
                                                      {"zuoxia", -1, -1}}};

}  // namespace

void AnjianManager::on_physics_step() {
  if (!changan || !tran) return;
  for (const PadDirection& d : kDirections) {
    if (d.name != leix) continue;
    engine::Vec3 p = tran->position();
    // Diagonals step suzhi on both axes, so 0.1 gives a move about 0.141 long; z is forced to 0.
    tran->set_position({p.x + d.x * suzhi, p.y + d.y * suzhi, 0});
    return;
  }
}
