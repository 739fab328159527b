// Rectangle layout: anchors, pivot, size delta, and the maps between canvas and screen.
#include <algorithm>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace engine {

void UiCanvas::on_create() {
  // Made in creation order but created (first woken) in any order: placed by creation order.
  auto& list = UiSystem::of(context()).canvases_;
  // Relies on the list being sorted already: with orders 1 and 4 present, a canvas of order 3 goes
  // in before 4.
  auto at = std::upper_bound(list.begin(), list.end(), creation_order(),
                             [](std::uint32_t order, const UiCanvas* c) { return order < c->creation_order(); });
  list.insert(at, this);
  // Later changes of area reach a canvas through the list, so a new one has to fetch the current
  // area itself.
  area = UiSystem::of(context()).canvas_area();
}

void UiCanvas::on_destroy() {
  // Asks for the service directly because UiSystem::of would install a new one if none were left.
  if (auto* ui = context().service<UiSystem>()) std::erase(ui->canvases_, this);
}

void RectTransform::stretch(float inset) {
  anchor_min = {0, 0};
  anchor_max = {1, 1};
  anchored_position = {};
  // With a centred pivot, an inset of 10 in a parent 200 wide gives a width of 180 and a margin of
  // 10 on each side.
  size_delta = {-2 * inset, -2 * inset};
}

void RectTransform::set_size(Vec2 size) {
  GameObject* parent = game_object().parent();
  Rect p = parent ? ui_rect_of(*parent) : Rect{0, 0, kReferenceWidth, kReferenceHeight};
  // Solves the size formula of rect_in for size_delta: in a parent 200 wide with anchors at 0 and
  // 1, a width of 150 needs -50. If the anchors are apart, the size follows later changes of the
  // parent.
  size_delta = {size.x - (anchor_max.x - anchor_min.x) * p.w, size.y - (anchor_max.y - anchor_min.y) * p.h};
}

Vec2 RectTransform::scale() const {
  Vec3 s = transform().local_scale();
  return {s.x, s.y};
}

void RectTransform::set_scale(Vec2 s) {
  transform().set_local_scale({s.x, s.y, transform().local_scale().z});
}
float RectTransform::rotation() const { return transform().local_rotation(); }
void RectTransform::set_rotation(float degrees) { transform().set_local_rotation(degrees); }

Rect RectTransform::rect_in(Rect p) const {
  Vec2 amin{p.x + p.w * anchor_min.x, p.y + p.h * anchor_min.y};
  Vec2 amax{p.x + p.w * anchor_max.x, p.y + p.h * anchor_max.y};
  Vec2 size = amax - amin + size_delta;
  // The pivot point is placed between the anchors, then the rectangle is laid around it. In a
  // parent 200 wide, with anchors and pivot at 0.5, position 10 and width 50, the pivot lands at
  // 110 and the left edge at 85.
  Vec2 at{lerp(amin.x, amax.x, pivot.x) + anchored_position.x,
          lerp(amin.y, amax.y, pivot.y) + anchored_position.y};
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

Affine2 RectTransform::local_map(Rect own) const {
  Vec2 s = scale();
  float r = rotation();
  if (s.x == 1 && s.y == 1 && r == 0) return {};
  Vec2 at{own.x + own.w * pivot.x, own.y + own.h * pivot.y};
  // Read from right to left: the pivot moves to the origin, scale and rotation act there, and the
  // pivot moves back, so it stays in place.
  return Affine2::translate(at) * Affine2::rotate(r) * Affine2::scale(s) * Affine2::translate(-at);
}

Rect RectTransform::rect() const {
  GameObject* parent = game_object().parent();
  // A canvas object takes the canvas area; its anchors and size delta have no effect.
  if (auto* canvas = game_object().get_component<UiCanvas>()) return canvas->area;
  return rect_in(parent ? ui_rect_of(*parent) : Rect{0, 0, kReferenceWidth, kReferenceHeight});
}

Affine2 RectTransform::to_canvas() const { return ui_to_canvas(game_object()); }

void RectTransform::screen_corners(Vec2 out[4]) const {
  Rect r = rect();
  Affine2 m = to_canvas();
  Vec2 pts[4] = {r.min(), {r.x, r.y + r.h}, r.max(), {r.x + r.w, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = canvas_to_screen(m.apply(pts[i]));
}

bool RectTransform::contains_screen(Vec2 screen) const {
  Affine2 m = to_canvas();
  // A zero scale here or on a parent leaves the map without an inverse, so nothing can be hit.
  // Otherwise the point is taken back into the unrotated rectangle, which keeps the test exact for
  // turned elements.
  if (std::fabs(m.determinant()) < 1e-9f) return false;
  return rect().contains(m.inverse().apply(screen_to_canvas(screen)));
}

// Objects without a rectangle pass on that of their nearest ancestor. Together with rect() this
// climbs the parents on each call, with nothing cached, so a moved parent takes effect at once.
Rect ui_rect_of(const GameObject& object) {
  if (auto* canvas = object.get_component<UiCanvas>()) return canvas->area;
  if (auto* rt = object.get_component<RectTransform>()) return rt->rect();
  if (object.parent()) return ui_rect_of(*object.parent());
  return {0, 0, kReferenceWidth, kReferenceHeight};
}

Affine2 ui_to_canvas(const GameObject& object) {
  if (object.get_component<UiCanvas>()) return {};
  Affine2 up = object.parent() ? ui_to_canvas(*object.parent()) : Affine2{};
  // The parent's map stands on the left, so the object's own scale and rotation apply first. The
  // climb ends at a canvas, whose own scale and rotation are not included.
  if (auto* rt = object.get_component<RectTransform>()) return up * rt->local_map(rt->rect());
  return up;
}

// Gives the point relative to the pivot, not to a corner. True means the map could be inverted,
// not that the point lies inside; on false, *local is left untouched.
bool screen_to_rect_local(const RectTransform& rect, Vec2 screen, Vec2* local) {
  Affine2 m = rect.to_canvas();
  if (std::fabs(m.determinant()) < 1e-9f) return false;
  Rect r = rect.rect();
  Vec2 p = m.inverse().apply(screen_to_canvas(screen));
  if (local) *local = p - Vec2{r.x + r.w * rect.pivot.x, r.y + r.h * rect.pivot.y};
  return true;
}

}  // namespace engine
