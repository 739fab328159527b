// Builds the game's scene: the managers, the ship, the pools and the panels, wired together.
#pragma once

namespace engine {
class Context;
}

namespace splitfire {

// Binds the game's global holders and save files to `context`, then fills its scene.
void BuildGameScene(engine::Context& context);
// Undoes the bindings (before the context goes away).
void ReleaseGameScene();

}  // namespace splitfire
