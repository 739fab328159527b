// The bot's taste for energy blocks: a ship standing near blocks is worth a little to it,
// never more than the least danger from a virus costs, so it only goes for blocks where no
// virus threatens.
#pragma once

#include <vector>

#include "engine/math.h"

namespace splitfire::autoplay {

// What a ship standing at `at` gains from the blocks within reach (world units).
float PickupPull(engine::Vec2 at, const std::vector<engine::Vec2>& blocks);

// The blocks, in their order, that PickupPull could count for some point at height `y`: the
// others are too far above or below. PickupPull over these gives the very same sum.
void BlocksNearRow(float y, const std::vector<engine::Vec2>& blocks, std::vector<engine::Vec2>& out);

}  // namespace splitfire::autoplay
