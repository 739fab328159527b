/*
 * Decides whether a button may act and shifts its target while held, and moves a list's content by
 * dragging, coasting and springing back. The scroll state is the content's own anchored_position;
 * both limits are worked out from it afresh on each use. Between begin_drag and end_drag, on_frame
 * stands aside while drag_by moves the content and builds up velocity_. Afterwards on_frame pulls
 * the content inside the limits or, if it is there already, lets it coast.
 */
#include "engine/ui_controls.h"

#include <cmath>

#include "engine/object.h"

namespace engine {

bool UiButton::is_interactable() const {
  if (!interactable || !is_active_and_enabled()) return false;
  // Starts at the button's own object, so a group beside the button counts too. One enabled group
  // that is not interactable is enough to refuse; a disabled group has no say.
  for (GameObject* o = &game_object(); o; o = o->parent())
    if (auto* g = o->get_component<UiGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

void UiButton::set_pressed(bool pressed) {
  // The offset is added and subtracted, not set, so repeated calls with the same state must do
  // nothing or the target would drift.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (press_target) press_target->anchored_position += pressed ? pressed_offset : -pressed_offset;
}

Vec2 UiScrollList::limits_min() const {
  if (!content) return {};
  Rect view = game_object().get_component<RectTransform>()
                  ? game_object().get_component<RectTransform>()->rect()
                  : Rect{};
  view = {0, 0, view.w, view.h};  // the content lays out in the viewport's own rectangle
  Rect c = content->rect_in(view);
  Vec2 pos = content->anchored_position;
  // Vertical: the content's top between the viewport's top and (content taller) above it.
  float top_min = view.y + view.h - c.y - c.h;
  float left_max = view.x - c.x;
  float extra_w = std::max(0.0f, c.w - view.w);
  // Limits are values for anchored_position. An axis that does not scroll gets its present
  // position as both limits, so clamping leaves it alone.
  return {horizontal ? pos.x + left_max - extra_w : pos.x, vertical ? pos.y + top_min : pos.y};
}

Vec2 UiScrollList::limits_max() const {
  if (!content) return {};
  Rect view = game_object().get_component<RectTransform>()
                  ? game_object().get_component<RectTransform>()->rect()
                  : Rect{};
  view = {0, 0, view.w, view.h};
  Rect c = content->rect_in(view);
  Vec2 pos = content->anchored_position;
  float top_min = view.y + view.h - c.y - c.h;
  // A content 1000 high in a view of 400 gives 600 of travel; a shorter one gives zero, which pins
  // it to the top.
  float extra_h = std::max(0.0f, c.h - view.h);
  float left_max = view.x - c.x;
  return {horizontal ? pos.x + left_max : pos.x, vertical ? pos.y + top_min + extra_h : pos.y};
}

float UiScrollList::normalized_position() const {
  if (!content) return 0;
  Vec2 lo = limits_min(), hi = limits_max();
  // 0 is the top, or the left when only horizontal. Travel of half a unit or less reads as 0,
  // which also avoids dividing by zero.
  if (vertical) return hi.y - lo.y > 0.5f ? (content->anchored_position.y - lo.y) / (hi.y - lo.y) : 0;
  return hi.x - lo.x > 0.5f ? (hi.x - content->anchored_position.x) / (hi.x - lo.x) : 0;
}

void UiScrollList::set_normalized_position(float t) {
  if (!content) return;
  Vec2 lo = limits_min(), hi = limits_max();
  t = clamp01(t);
  if (vertical) content->anchored_position.y = lerp(lo.y, hi.y, t);
  if (horizontal) content->anchored_position.x = lerp(hi.x, lo.x, t);
  velocity_ = {};
}

void UiScrollList::begin_drag() {
  dragging_ = true;
  velocity_ = {};
}

void UiScrollList::drag_by(Vec2 d, float dt) {
  if (!content) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Vec2 lo = limits_min(), hi = limits_max();
  Vec2& p = content->anchored_position;
  // Past the ends the content follows at half speed, a rubber band.
  auto step = [](float pos, float delta, float a, float b) {
    // Only movement further out is halved: with a limit of 600 and the content at 610, a delta of
    // 20 leads to 620, but -20 leads to 590.
    bool outside = (pos < a && delta < 0) || (pos > b && delta > 0);
    return pos + (outside ? delta * 0.5f : delta);
  };
  p = {step(p.x, d.x, lo.x, hi.x), step(p.y, d.y, lo.y, hi.y)};
  Vec2 v = d / std::max(dt, 1e-4f);
  // Blending evens out jerky frames: from rest, two frames at 1000 give 600, then 840.
  velocity_ = Vec2::lerp(velocity_, v, 0.6f);
}

void UiScrollList::end_drag() { dragging_ = false; }

void UiScrollList::on_frame() {
  if (!content || dragging_) return;
  float dt = context().time().unscaled_delta();
  if (dt <= 0) return;
  Vec2 lo = limits_min(), hi = limits_max();
  Vec2& p = content->anchored_position;
  Vec2 clamped{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
  if (clamped != p) {
    float k = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
    p = Vec2::lerp(p, clamped, k);
    // The pull covers a fraction of the gap, so it needs this snap to finish.
    if ((p - clamped).length() < 0.5f) p = clamped;
    velocity_ = {};
    return;
  }
  if (velocity_.length() < 1) return;
  // The deceleration is the share of speed kept after one second, whatever the frame rate: 0.25
  // leaves half after half a second.
  velocity_ *= std::pow(deceleration, dt);
  p += velocity_ * dt;
}

}  // namespace engine
