// Draws an index at random with given weights. The draw is a closed-range float over the
// total weight, and a value on a shared boundary goes to the earlier possibility.
#pragma once

#include <vector>

namespace engine {
class Random;
}

class ChanceRoll {
 public:
  struct Possibility {
    int index;
    float rarity;
    bool finished;
  };
  struct Thing {
    float from;
    float to;
    Possibility pos;
    bool isInside(float number) const { return from <= number && number <= to; }
  };

  explicit ChanceRoll(bool takeAway) : takeAwayPossibilityAfterRoll(takeAway) {}

  void Add(float rarity) { list.push_back({static_cast<int>(list.size()), rarity, false}); }
  int Count() const { return static_cast<int>(list.size()); }
  // Draws from the game context's generator; −1 when nothing can be drawn.
  int Roll();
  int Roll(engine::Random& random);
  // Steps after the draw: the possibility holding `number` (−1 for none), taken away if asked.
  int RollAt(float number);
  float TotalWeight() const;

  std::vector<Possibility> list;
  bool takeAwayPossibilityAfterRoll;

 private:
  std::vector<Thing> Things() const;
};
