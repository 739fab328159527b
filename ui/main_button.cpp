/*
 * Finds the button the confirm key should press by filtering the marked buttons of the scene, and
 * calls its click handler directly. The search runs afresh on each key press, so no focus is
 * stored between screens.
 */
#include "ui/main_button.h"

#include <vector>

#include "engine/context.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"

namespace ui_kit {
namespace {

// The hit may be a child of the button, such as its label, so the walk goes up through the
// parents.
bool IsUnder(const engine::GameObject* hit, const engine::GameObject& button) {
  for (; hit; hit = hit->parent())
    if (hit == &button) return true;
  return false;
}

}  // namespace

engine::UiButton* MainButton(engine::Context& context) {
  std::vector<MainMark*> marks;
  context.scene().find_objects_of_type(marks);
  auto& ui = engine::UiSystem::of(context);
  engine::UiButton* closing = nullptr;
  for (MainMark* mark : marks) {
    // Once a close button is found, further ones are skipped, but the loop goes on because a later
    // primary still beats it.
    if (!mark->primary && closing) continue;
    if (mark->only_while && !mark->only_while->active_in_hierarchy()) continue;
    engine::GameObject& o = mark->game_object();
    auto* button = o.get_component<engine::UiButton>();
    auto* rect = o.get_component<engine::RectTransform>();
    if (!button || !rect || !button->enabled() || !button->is_interactable() || !button->on_click) continue;
    engine::Vec2 c[4];
    rect->screen_corners(c);
    const engine::Vec2 centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    if (!IsUnder(ui.hit_test(centre), o)) continue;
    if (mark->primary) return button;
    closing = button;
  }
  return closing;
}

void ConfirmKey::on_frame() {
  if (!context().input().key_down(engine::Key::Enter)) return;
  if (engine::UiButton* button = MainButton(context())) {
    ++presses;
    button->on_click();
  }
}

}  // namespace ui_kit
