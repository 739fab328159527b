/*
 * Builds a popup's objects, all left inactive, and hands back pointers to them.
 */
#include "ui/popup_frame.h"

#include "engine/object.h"
#include "engine/ui_elements.h"
#include "ui/ui_kit.h"

namespace screens {

Popup MakePopup(engine::GameObject& canvas, const std::string& name, bool with_mask) {
  auto& root = ui_kit::Fill(canvas, name);
  root.set_active(false);
  // Stays null when no backdrop is asked for, and Attach passes that null on, so users of the mask
  // must allow for it.
  engine::UiImage* mask = nullptr;
  if (with_mask) {
    auto& m = ui_kit::Fill(root, "Mask");
    mask = &m.add_component<engine::UiImage>(engine::Picture("white"), engine::Color::hex(0x050816, 0.78f));
    m.set_active(false);
  }
  auto& content = ui_kit::Node(root, "Content", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  content.set_active(false);
  return {&root, mask, &content};
}

}  // namespace screens
