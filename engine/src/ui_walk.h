// The one walk over the interface: canvases in drawing order, each tree parents first, with
// the layout, group alpha and group input flags worked out on the way down. Drawing and hit
// testing both use it, so what takes the pointer is exactly what is drawn on top.
#pragma once

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"

namespace engine::detail {

struct UiNode {
  GameObject* object;
  Rect rect;          // in the parent's space
  Affine2 to_canvas;  // own local space -> canvas
  float alpha;        // product of the groups above and here
  bool blocks;        // every group above lets it take the pointer
  bool interactable;  // every group above is interactable, up to the scene's root
  UiMask* mask;       // a live mask on this object
  UiButton* button;   // the first button on this object, enabled or not
  bool graphics;      // some graphic is on this object
};

class UiVisitor {
 public:
  virtual ~UiVisitor() = default;
  // Return false to skip the children.
  virtual bool enter(const UiNode& node) = 0;
  virtual void leave(const UiNode& /*node*/) {}
};

void walk_interface(Context& context, UiVisitor& visitor);

}  // namespace engine::detail
