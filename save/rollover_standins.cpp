/*
 * Appends the name of each noted call to one static list, in call order, for WasCalled to search.
 */
#include "save/rollover_standins.h"

#include <algorithm>

#include "foundation/game_context.h"

namespace rollover_standin {

namespace {
void Note(std::string call) {
  // The static initialiser runs once, so repeated notes do not register the reset again.
  static const bool registered = [] {
    RegisterGameReset([] { Journal().clear(); });
    return true;
  }();
  (void)registered;
  Journal().push_back(std::move(call));
}
}  // namespace

std::vector<std::string>& Journal() {
  static std::vector<std::string> calls;
  return calls;
}

bool WasCalled(std::string_view call) {
  return std::find(Journal().begin(), Journal().end(), call) != Journal().end();
}

void initNewPlayerTask() { Note("initNewPlayerTask"); }
void QiandaoOpenLayer() { Note("QiandaoManager.OpenLayer"); }

}  // namespace rollover_standin
