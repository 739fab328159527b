// The summary's figures of the menus: exchanges, the stamina ad, the tutorial and the
// handbook, as one JSON fragment starting with a comma.
#pragma once

#include <string>

namespace splitfire {

std::string MenuFigures();

}  // namespace splitfire
