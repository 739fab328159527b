// Layout of the daily features' screens: the daily screen with its diamond popup, the
// staged tasks, the prize wheel with its prize popup, and their buttons on the title.
#pragma once

namespace engine {
class GameObject;
}

namespace screens {

void BuildDailyScreens(engine::GameObject& popups);
// The title's entries to those screens and the diamond balance, inside the menu layer.
void BuildDailyEntries(engine::GameObject& title_canvas);

}  // namespace screens
