// The frame every popup screen is built in: a root that stays inactive while its component
// is attached, an optional backdrop and the content that opens and closes.
#pragma once

#include <string>

#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace screens {

struct Popup {
  engine::GameObject* root;
  engine::UiImage* mask;
  engine::GameObject* content;
};

Popup MakePopup(engine::GameObject& canvas, const std::string& name, bool with_mask = true);

template <class T>
T& Attach(Popup& p, UIBase::LayerType type, bool suspend);

}  // namespace screens

#include "engine/object.h"

namespace screens {

template <class T>
T& Attach(Popup& p, UIBase::LayerType type, bool suspend) {
  auto& c = p.root->add_component<T>();
  c.layerType = type;
  c.isSuspend = suspend;
  c.mask = p.mask;
  c.activeLayer = p.content;
  return c;
}

}  // namespace screens
