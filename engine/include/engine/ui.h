// The interface toolkit: canvases in the 1080 x 1920 reference frame, rectangles laid out by
// anchors and pivot, and the elements on them (ui_elements.h, ui_controls.h).
//
// Canvas space is y up with the origin at the bottom-left of the reference frame, so an
// anchored position moves up with +y. A rectangle is computed from its parent's: anchors
// pick a part of the parent, the size delta grows it, the anchored position moves its pivot.
// Scale and rotation are the object's own transform (local scale x, y and local rotation),
// so the generic transform tweens work on interface objects too; they turn and scale the
// rectangle and its children about the pivot.
#pragma once

#include "engine/component.h"
#include "engine/context.h"
#include "engine/geometry.h"

namespace engine {

class GameObject;

// The root of an interface tree. Canvases draw after the scene, lowest sort order first
// (then in hierarchy order), and the last drawn takes the pointer first.
class UiCanvas : public Component {
 public:
  UiCanvas() { mark_kind(kUiCanvas); }
  int sort_order = 0;
  // The part of the canvas on screen: the reference frame, or more on a screen of another
  // shape (set by the renderer through the interface system).
  Rect area{0, 0, 1080, 1920};

 protected:
  void on_create() override;
  void on_destroy() override;
};

class RectTransform : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{};
  Vec2 size_delta{100, 100};

  RectTransform() { mark_kind(kUiRect); }
  // A fixed-size rectangle anchored at one point of its parent.
  RectTransform(Vec2 anchor, Vec2 position, Vec2 size)
      : anchor_min(anchor), anchor_max(anchor), anchored_position(position), size_delta(size) {
    mark_kind(kUiRect);
  }

  // Anchors at the parent's corners, no inset: fills the parent.
  void stretch(float inset = 0);
  void set_anchors(Vec2 min, Vec2 max) { anchor_min = min, anchor_max = max; }
  // Sets the size delta so the rectangle is this size whatever its anchors.
  void set_size(Vec2 size);

  Vec2 scale() const;
  void set_scale(Vec2 scale);
  float rotation() const;
  void set_rotation(float degrees);

  // The rectangle in its parent's space (before its own scale and rotation).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Own local space -> canvas space (this element's scale and rotation included).
  Affine2 to_canvas() const;
  // The rectangle's corners in the reference frame (screen, y down): bottom-left, top-left,
  // top-right, bottom-right.
  void screen_corners(Vec2 out[4]) const;
  bool contains_screen(Vec2 screen) const;

  // Used by the layout walk: the rectangle from a parent rectangle.
  Rect rect_in(Rect parent) const;
  // Local -> parent space: scale and rotation about the pivot point.
  Affine2 local_map(Rect own) const;
};

// The parent rectangle an object's children lay out in: its RectTransform's, a canvas's
// reference frame, or (neither) its parent's.
Rect ui_rect_of(const GameObject& object);
Affine2 ui_to_canvas(const GameObject& object);

// Canvas (y up) <-> reference frame (y down).
inline Vec2 canvas_to_screen(Vec2 p) { return {p.x, 1920.0f - p.y}; }
inline Vec2 screen_to_canvas(Vec2 p) { return {p.x, 1920.0f - p.y}; }

// A reference-frame point in a rectangle's own space, relative to its pivot. False when the
// rectangle is degenerate (zero scale).
bool screen_to_rect_local(const RectTransform& rect, Vec2 screen, Vec2* local);

// The input side of the interface: once per frame, after input, it sends pointer events to
// the topmost interactive element under the pointer and marks the pointer taken.
class UiSystem : public Context::Service {
 public:
  static UiSystem& of(Context& context);
  explicit UiSystem(Context& context);

  // The object the current press went to (null when none or when the press is over).
  GameObject* pressed_object() const;
  // The topmost interactive object under a reference-frame point (null: the playfield).
  GameObject* hit_test(Vec2 screen) const;
  // The same for many points of one unchanged interface, with one walk of it: out[i] for at[i].
  void hit_test(const std::vector<Vec2>& at, std::vector<GameObject*>& out) const;

  void process_events();

  // Every canvas made and not yet destroyed, in creation order: where the interface's walks
  // start, without a search of the whole scene each time.
  const std::vector<UiCanvas*>& canvases() const { return canvases_; }
  // The whole screen in canvas units, given to every canvas (see UiCanvas::area).
  void set_canvas_area(Rect area);
  Rect canvas_area() const { return area_; }

 private:
  friend class UiCanvas;
  struct Press {
    std::uint64_t target = 0, button = 0, scroll = 0;
    Vec2 start{}, last{};
    bool dragging = false;
  };
  Context* context_;
  Press press_;
  bool active_ = false;
  std::vector<UiCanvas*> canvases_;
  Rect area_{0, 0, 1080, 1920};
};

}  // namespace engine
