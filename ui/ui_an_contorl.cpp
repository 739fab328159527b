/*
 * Slides the menu's two groups between their start and end positions and switches the tips and the
 * try-out button with them. moveEnd brings everything in and moveStart sends it back.
 */
#include "ui/ui_an_contorl.h"

#include <functional>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/ui_tween.h"
#include "ui/menu_layer.h"

namespace {

void Slide(engine::GameObject* group, engine::Vec2 to, std::function<void()> arrived = {}) {
  if (!group) return;
  auto* rect = group->get_component<engine::RectTransform>();
  if (!rect) return;
  // Stops the group's earlier slide, so that two tweens never pull the same rect towards different
  // places.
  group->context().tweens().kill_target(group->id());
  auto tween = engine::tween_anchored_position(*rect, to, UiAnContorl::kSlideSeconds)
                   .set_ease(engine::Ease::OutCubic)
                   .set_target(group->id());
  if (arrived) tween.on_complete(std::move(arrived));
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

void UiAnContorl::on_destroy() {
  if (instance == this) instance = nullptr;
}

void UiAnContorl::moveEnd() {
  Slide(zhuangtai, end);
  moveEndSx();
  ShowTips();
  Show(shiyong, true);
}

void UiAnContorl::moveEndSx() {
  // The arrival is reported from the slide's completion, so without a side group or its
  // RectTransform MenuSlidIn is not called.
  Slide(zhuangtaiSx, endSx, [] { JianCeManager::MenuSlidIn(); });
}

void UiAnContorl::moveStart() {
  Slide(zhuangtai, start);
  moveStartSx();
  hideTips();
  Show(shiyong, false);
}

void UiAnContorl::moveStartSx() { Slide(zhuangtaiSx, startSx); }

// Brings in the status group alone, without the arrival report.
void UiAnContorl::danxianShow() { Slide(zhuangtai, end); }

void UiAnContorl::ShowTips() { Show(tips, true); }
void UiAnContorl::hideTips() { Show(tips, false); }
