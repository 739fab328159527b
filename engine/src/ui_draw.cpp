// Drawing the interface: every canvas over the scene, groups fading, masks clipping.
#include "engine/render.h"
#include "engine/ui_elements.h"
#include "ui_walk.h"

namespace engine::detail {

namespace {

class DrawVisitor : public UiVisitor {
 public:
  // The matrix flips y, since the canvas counts upward and the painter downward: canvas y 0 goes
  // to 1920 and 1920 goes to 0, before the letterbox map applies.
  DrawVisitor(Painter& painter)
      : painter_(painter), screen_(painter.letterbox().map() * Affine2{1, 0, 0, -1, 0, 1920}) {}

  bool enter(const UiNode& node) override {
    // leave() tests the same threshold, so a node that pushed no clip here pops none; change both
    // together.
    if (node.alpha <= 0.002f) return false;
    Affine2 map = screen_ * node.to_canvas;
    Rect r = node.rect;
    // Starts at the top edge with a negative height: {10, 20, 100, 50} becomes {10, 70, 100, -50}.
    // Graphics must therefore cope with a negative height.
    Rect top_first{r.x, r.y + r.h, r.w, -r.h};
    Color tint{1, 1, 1, node.alpha};
    UiButton* button = node.button && node.button->enabled() ? node.button : nullptr;
    if (node.graphics && !(node.mask && !node.mask->show_graphic)) {
      // A button's look; the walk has already asked the groups above whether it may act.
      Color look{1, 1, 1, 1};
      if (button) {
        const bool acts = button->interactable && button->is_active_and_enabled() && node.interactable;
        // Disabled wins over pressed. Without a target graphic the look tints all graphics on the
        // object, otherwise just the target.
        look = !acts                      ? button->disabled_tint
               : button->pressed()        ? button->pressed_tint
                                          : Color{1, 1, 1, 1};
        if (!button->target_graphic) tint = tint * look;
      }
      for (auto& c : node.object->components()) {
        // The kind bit is what makes the static_cast below valid.
        if (!(c->walk_kinds() & Component::kUiGraphic) || !c->enabled()) continue;
        auto* g = static_cast<UiGraphic*>(c.get());
        g->draw(painter_, map, top_first, button && button->target_graphic == g ? tint * look : tint);
      }
    }
    if (node.mask) {
      // All four corners are mapped because a rotated mask clips to the upright box around it: a
      // square of 100 turned by 45 degrees clips to about 141. The clip is pushed after the node's
      // own graphics, so it does not cut them.
      Vec2 p[4] = {map.apply(r.min()), map.apply(r.max()), map.apply({r.x, r.y + r.h}),
                   map.apply({r.x + r.w, r.y})};
      float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
      for (auto& q : p)
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
      painter_.push_clip({x0, y0, x1 - x0, y1 - y0});
    }
    return true;
  }
  void leave(const UiNode& node) override {
    if (node.mask && node.alpha > 0.002f) painter_.pop_clip();
  }

 private:
  Painter& painter_;
  Affine2 screen_;
};

}  // namespace

void draw_interface(Context& context, Painter& painter) {
  DrawVisitor visitor(painter);
  walk_interface(context, visitor);
}

}  // namespace engine::detail
