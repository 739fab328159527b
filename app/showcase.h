// The look of the game on one screen, until the game's own screens stand: the playfield
// background, a virus body in each of the nine toughness colours with its health number,
// the ship, the four bullet looks, a panel with buttons and a line of Chinese and English.
#pragma once

namespace engine {
class Context;
}

namespace splitfire {

// Registers the showcase pictures and adds the showcase objects to the scene.
void build_showcase(engine::Context& context);

}  // namespace splitfire
