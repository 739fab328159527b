// Where the daily rollover reaches features that do not stand yet (the activity tasks and the
// daily screen of the sign-in). Each function is the
// one place its real call goes once that feature exists; until then it only notes the call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rollover_standin {

// The calls noted so far, by name; cleared with the game context.
std::vector<std::string>& Journal();
bool WasCalled(std::string_view call);

// Rebuilds today's activity tasks (and saves them).
void initNewPlayerTask();
// Opens the daily screen.
void QiandaoOpenLayer();

}  // namespace rollover_standin
