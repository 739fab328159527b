// The weapon shop's screens: the weapon panel (cells, upgrades, today's offer), the purchase
// confirmation, the try-out popup and the special tip, and the title's two buttons that open
// the panel and the try-out.
#pragma once

namespace engine {
class GameObject;
}

namespace screens {

// After BuildUpgradePanel (it fills the player-info component's weapon pictures).
void BuildShop(engine::GameObject& title_canvas);
// The title's entry buttons, inside the menu layer.
void BuildShopEntry(engine::GameObject& menu_layer);

}  // namespace screens
