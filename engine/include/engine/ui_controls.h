// Interface behaviour: buttons, groups, masks and scrolling lists.
#pragma once

#include <functional>

#include "engine/ui.h"

namespace engine {

class UiGraphic;

// Clicked when the pointer goes down and comes back up over it without a drag taking over.
// While pressed it tints its graphic and moves a target (the face over a darker base).
class UiButton : public Component {
 public:
  UiButton() { mark_kind(kUiButton); }
  std::function<void()> on_click;
  bool interactable = true;
  Color pressed_tint{0.85f, 0.85f, 0.85f, 1};
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.8f};
  Vec2 pressed_offset{0, -6};             // canvas units, applied to press_target
  RectTransform* press_target = nullptr;  // null: nothing moves
  UiGraphic* target_graphic = nullptr;    // null: the graphic on this object

  bool pressed() const { return pressed_; }
  // Interactable here and in every group above.
  bool is_interactable() const;
  void set_pressed(bool pressed);

 protected:
  void on_disable() override { set_pressed(false); }

 private:
  bool pressed_ = false;
  Vec2 rest_{};
};

// Multiplies the alpha of everything below it; can let the pointer through or make the
// buttons below inert.
class UiGroup : public Component {
 public:
  UiGroup() { mark_kind(kUiGroup); }
  float alpha = 1;
  bool blocks_input = true;  // false: nothing below takes the pointer
  bool interactable = true;  // false: buttons below do not react (they still take the pointer)
};

// Clips its children to its rectangle (the axis-aligned box around it when turned).
class UiMask : public Component {
 public:
  UiMask() { mark_kind(kUiMask); }
  bool show_graphic = true;
};

// Drags its content rectangle inside its own (the viewport); lets go with inertia and
// springs back inside the bounds. Runs in real time, so it scrolls while the game is paused.
class UiScrollList : public Component {
 public:
  RectTransform* content = nullptr;
  bool vertical = true, horizontal = false;
  float deceleration = 0.135f;  // velocity kept after one second
  float elasticity = 0.1f;      // seconds to spring back
  float drag_threshold = 20;    // reference pixels before a press becomes a drag

  // 0 at the top (or left), 1 at the bottom (or right).
  float normalized_position() const;
  void set_normalized_position(float t);
  bool dragging() const { return dragging_; }

  // From the interface's pointer handling.
  void begin_drag();
  void drag_by(Vec2 canvas_delta, float dt);
  void end_drag();

 protected:
  void on_frame() override;

 private:
  Vec2 limits_min() const;  // anchored position range of the content
  Vec2 limits_max() const;
  bool dragging_ = false;
  Vec2 velocity_{};
};

}  // namespace engine
