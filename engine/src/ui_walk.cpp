#include "ui_walk.h"

#include <algorithm>

#include "engine/scene.h"

namespace engine::detail {

namespace {

void visit(GameObject& object, const UiNode& parent, UiVisitor& visitor) {
  if (!object.active_in_hierarchy() || object.is_destroyed()) return;
  UiNode node = parent;
  node.object = &object;
  node.mask = nullptr;
  node.button = nullptr;
  node.graphics = false;
  // The first of each kind on the object, in one pass over its components.
  UiCanvas* canvas = nullptr;
  RectTransform* rt = nullptr;
  UiGroup* g = nullptr;
  UiMask* m = nullptr;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    const std::uint8_t kind = c->walk_kinds();
    if (!kind || c->is_destroyed()) continue;
    if (!canvas && (kind & Component::kUiCanvas)) canvas = static_cast<UiCanvas*>(c);
    if (!rt && (kind & Component::kUiRect)) rt = static_cast<RectTransform*>(c);
    if (!g && (kind & Component::kUiGroup)) g = static_cast<UiGroup*>(c);
    if (!m && (kind & Component::kUiMask)) m = static_cast<UiMask*>(c);
    if (!node.button && (kind & Component::kUiButton)) node.button = static_cast<UiButton*>(c);
    if (kind & Component::kUiGraphic) node.graphics = true;
  }
  if (canvas) rt = nullptr;
  if (rt && rt->enabled()) {
    node.rect = rt->rect_in(parent.rect);
    node.to_canvas = parent.to_canvas * rt->local_map(node.rect);
  }
  if (g && g->enabled()) {
    node.alpha *= clamp01(g->alpha);
    node.blocks = node.blocks && g->blocks_input;
    node.interactable = node.interactable && g->interactable;
  }
  if (m && m->enabled()) node.mask = m;
  if (visitor.enter(node)) {
    // Hidden screens wait among the children: skipped by their flags, not read.
    const std::vector<GameObject*>& children = object.children();
    const std::vector<std::uint8_t>& awake = object.children_awake();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (awake[i]) visit(*children[i], node, visitor);
  }
  visitor.leave(node);
}

// Groups above the canvas count as well, as they do for a button asked on its own.
bool interactable_above(const GameObject& canvas) {
  for (const GameObject* o = canvas.parent(); o; o = o->parent())
    if (auto* g = o->get_component<UiGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace

void walk_interface(Context& context, UiVisitor& visitor) {
  auto* ui = context.service<UiSystem>();
  if (!ui) return;  // no canvas was ever made
  std::vector<UiCanvas*> canvases;
  // A canvas inside another canvas's tree is drawn with that tree.
  for (UiCanvas* c : ui->canvases()) {
    const GameObject& o = c->game_object();
    if (!c->enabled() || !o.active_in_hierarchy()) continue;
    if (GameObject* p = o.parent(); p && p->get_component_in_parent<UiCanvas>()) continue;
    canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](UiCanvas* a, UiCanvas* b) { return a->sort_order < b->sort_order; });
  for (UiCanvas* canvas : canvases) {
    UiNode root{&canvas->game_object(),
                canvas->area,
                {},
                1,
                true,
                interactable_above(canvas->game_object()),
                nullptr,
                nullptr,
                false};
    visit(canvas->game_object(), root, visitor);
  }
}

}  // namespace engine::detail
