#include "waves/wave_chance_roll.h"

namespace splitfire {

float WaveChanceRoll::Total() const {
  float total = 0.0f;
  for (float rarity : rarities_) total += rarity;
  return total;
}

int WaveChanceRoll::Roll(engine::Random& random) const {
  // Drawn even when there is nothing to pick, so that the generator advances the same way.
  return Pick(random.range(0.0f, Total()));
}

int WaveChanceRoll::Pick(float drawn) const {
  float from = 0.0f;
  for (int index = 0; index < Count(); ++index) {
    // Accumulated in the same order as Total(), so the last interval ends exactly at the total.
    const float to = from + rarities_[index];
    if (from <= drawn && drawn <= to) return index;
    from = to;
  }
  return -1;
}

}  // namespace splitfire
