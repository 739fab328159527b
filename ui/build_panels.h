// Builds every in-game screen into the scene (HUD, title and menu layer, total-coin counter,
// banners and bars, perk choice, reward popup, revive panel, level-cleared banner, the
// stamina window and the sponsor card standing in for rewarded ads), and connects the
// spawner's calls to them. Call once, after the flow controller has been created.
#pragma once

namespace engine {
class Context;
}

void BuildPanels(engine::Context& context);
