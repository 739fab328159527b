// Where the daily rollover reaches a feature that does not stand yet (the secondary weapons on
// the menu ship). Each function is the
// one place its real call goes once that feature exists; until then it only notes the call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rollover_standin {

// The calls noted so far, by name; cleared with the game context.
std::vector<std::string>& Journal();
bool WasCalled(std::string_view call);

// Tells the secondary weapon of one slot to re-read its rate of fire.
void ResetShesu(int slot);

}  // namespace rollover_standin
