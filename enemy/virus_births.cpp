#include "enemy/virus_births.h"

#include "foundation/game_context.h"

namespace splitfire {

void VirusBirths::Count(const std::string& kindName) {
  // A new game context starts the count again.
  static const bool registered = [] {
    RegisterGameReset([] { births_.clear(); });
    return true;
  }();
  (void)registered;
  ++births_[kindName];
}

}  // namespace splitfire
