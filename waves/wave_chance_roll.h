// Weighted draw over indices for the wave plan. Stand-in with the exact rule of the shared
// foundation roll (without take-away, which no wave table uses): a float is drawn from [0, total]
// and the first weight interval holding it wins, so a draw on a shared boundary goes to the
// earlier index. Meant to be replaced by the foundation roll once both are on one branch.
#pragma once

#include <vector>

#include "engine/random.h"

namespace splitfire {

class WaveChanceRoll {
 public:
  // Appends an outcome whose index is its position.
  void Add(float rarity) { rarities_.push_back(rarity); }
  int Count() const { return static_cast<int>(rarities_.size()); }
  float Weight(int index) const { return rarities_.at(index); }
  float Total() const;

  // An index with probability proportional to its weight, or -1 when there is nothing to draw.
  int Roll(engine::Random& random) const;
  // The index whose interval holds `drawn`, or -1.
  int Pick(float drawn) const;

 private:
  std::vector<float> rarities_;
};

}  // namespace splitfire
