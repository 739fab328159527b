// The bot's taste for energy blocks: a ship standing near blocks is worth a little to it,
// never more than the least danger from a virus costs, so it only goes for blocks where no
// virus threatens.
#pragma once

#include <vector>

#include "engine/math.h"

namespace splitfire::autoplay {

// What a ship standing at `at` gains from the blocks within reach (world units).
float PickupPull(engine::Vec2 at, const std::vector<engine::Vec2>& blocks);

}  // namespace splitfire::autoplay
