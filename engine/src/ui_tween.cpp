/*
 * Builds tweens that move one field of a component toward an end value through a getter and setter
 * pair. Each function hands its lambdas, the end and the duration to the Tweens of the component's
 * own context, then tags the result with a target id. The lambdas hold the component by reference,
 * so it must outlive the tween's last read or write.
 */
#include "engine/ui_tween.h"

#include "engine/context.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "engine/world_text.h"

namespace engine {

namespace {

template <class C>
Tweens& tweens_of(C& c) {
  return c.context().tweens();
}

// The target is the game object's id, not the component's, so tweens on two components of one
// object share a target.
template <class C>
Tween targeted(C& c, Tween t) {
  return t.set_target(c.game_object().id());
}

}  // namespace

Tween tween_anchored_position(RectTransform& r, Vec2 end, float duration) {
  return targeted(r, tweens_of(r).to([&r] { return r.anchored_position; },
                                     [&r](Vec2 v) { r.anchored_position = v; }, end, duration));
}

// Writes x alone, so it can run beside tween_anchored_y on the same rect; tween_anchored_position
// writes both axes and would overwrite it.
Tween tween_anchored_x(RectTransform& r, float end, float duration) {
  return targeted(r, tweens_of(r).to([&r] { return r.anchored_position.x; },
                                     [&r](float v) { r.anchored_position.x = v; }, end, duration));
}

Tween tween_anchored_y(RectTransform& r, float end, float duration) {
  return targeted(r, tweens_of(r).to([&r] { return r.anchored_position.y; },
                                     [&r](float v) { r.anchored_position.y = v; }, end, duration));
}

Tween tween_size(RectTransform& r, Vec2 end, float duration) {
  return targeted(
      r, tweens_of(r).to([&r] { return r.size_delta; }, [&r](Vec2 v) { r.size_delta = v; }, end, duration));
}

// The interface walk multiplies group alphas on the way down: an enabled group at 0.5 inside
// another at 0.5 gives 0.25.
Tween tween_alpha(UiGroup& g, float end, float duration) {
  return targeted(g,
                  tweens_of(g).to([&g] { return g.alpha; }, [&g](float v) { g.alpha = v; }, end, duration));
}

Tween tween_alpha(UiGraphic& g, float end, float duration) {
  return targeted(
      g, tweens_of(g).to([&g] { return g.color.a; }, [&g](float v) { g.color.a = v; }, end, duration));
}

Tween tween_alpha(Sprite& s, float end, float duration) {
  return targeted(
      s, tweens_of(s).to([&s] { return s.color.a; }, [&s](float v) { s.color.a = v; }, end, duration));
}

Tween tween_alpha(WorldText& t, float end, float duration) {
  return targeted(
      t, tweens_of(t).to([&t] { return t.color.a; }, [&t](float v) { t.color.a = v; }, end, duration));
}

Tween tween_color(UiGraphic& g, Color end, float duration) {
  return targeted(g,
                  tweens_of(g).to([&g] { return g.color; }, [&g](Color v) { g.color = v; }, end, duration));
}

Tween tween_color(Sprite& s, Color end, float duration) {
  return targeted(s,
                  tweens_of(s).to([&s] { return s.color; }, [&s](Color v) { s.color = v; }, end, duration));
}

}  // namespace engine
