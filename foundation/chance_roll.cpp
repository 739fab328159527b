/*
 * Lays the unfinished weights end to end as intervals and returns the index whose interval holds
 * the number. With weights 1, 2, 3 and the second finished, the intervals are 0 to 1 and 1 to 4,
 * so 2.5 gives index 2.
 */
#include "foundation/chance_roll.h"

#include "engine/context.h"
#include "engine/random.h"
#include "foundation/game_context.h"

std::vector<ChanceRoll::Thing> ChanceRoll::Things() const {
  std::vector<Thing> things;
  things.reserve(list.size());
  float total = 0;
  for (const auto& p : list) {
    if (p.finished) continue;
    things.push_back({total, total + p.rarity, p});
    total += p.rarity;
  }
  return things;
}

// Must skip the same entries as Things, or a draw could land beyond the last interval.
float ChanceRoll::TotalWeight() const {
  float total = 0;
  for (const auto& p : list)
    if (!p.finished) total += p.rarity;
  return total;
}

int ChanceRoll::Roll() { return Roll(GameContext().random()); }

int ChanceRoll::Roll(engine::Random& random) { return RollAt(random.range(0.0f, TotalWeight())); }

int ChanceRoll::RollAt(float number) {
  for (const auto& thing : Things()) {
    if (!thing.isInside(number)) continue;
    int index = thing.pos.index;
    if (takeAwayPossibilityAfterRoll) list[index].finished = true;
    return index;
  }
  return -1;
}
