/*
 * Slides the title's drawer between two anchored positions, ignoring presses from the start of a
 * slide until its completion callback.
 */
#include "ui/side_menu.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/ui_tween.h"

void CemianCaidanManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void CemianCaidanManager::openOrCloseCaidan() {
  if (isYidongz || !caidan) return;
  auto* rect = caidan->get_component<engine::RectTransform>();
  if (!rect) return;
  isYidongz = true;
  // The flag is true while the drawer is away, so true leads to the shown position; it must be
  // read before it flips.
  const engine::Vec2 to = isOpenCaidan ? end : start;
  isOpenCaidan = !isOpenCaidan;
  engine::tween_anchored_position(*rect, to, kSlideSeconds)
      .set_ease(engine::Ease::OutCubic)
      .set_real_time()
      .on_complete([this] { isYidongz = false; });
}
