// The summary's figures of the menus: exchanges, the stamina ad, the tutorial and the
// handbook, as one JSON fragment starting with a comma; and of the settings.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace splitfire {

std::string MenuFigures();

// Today's offer (owned or not, tried through the shop's ad) and the switches between owned weapons.
std::string ShopFigures();
// The switch flips (settings and pause card), the language choices, and what the save holds.
std::string SettingsFigures(const engine::Scene& scene);

}  // namespace splitfire
