// Pointer handling of the interface. A press goes to the topmost interactive element under
// it (drawn last); the pointer is then taken for the whole press, so the playfield never
// sees a touch that began on a button. A press inside a scrolling list that moves past the
// threshold becomes a drag of the list and no longer clicks.
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "ui_walk.h"

namespace engine {

namespace {

struct Target {
  GameObject* object;
  Affine2 inverse;
  Rect rect;
  std::size_t clips_begin, clips_end;  // masks above, in `clips`
};

struct Clip {
  Affine2 inverse;
  Rect rect;
};

class HitVisitor : public detail::UiVisitor {
 public:
  std::vector<Target> targets;
  std::vector<Clip> clips;       // all clip records, referenced by targets
  std::vector<Clip> open_masks;  // masks on the current path

  bool enter(const detail::UiNode& node) override {
    if (!node.blocks) return false;
    if (node.mask) open_masks.push_back({node.to_canvas.inverse(), node.rect});
    bool takes = false;
    for (auto& c : node.object->components()) {
      if (!c->enabled()) continue;
      if (auto* g = kind_cast<UiGraphic>(c.get()); g && g->raycast_target) takes = true;
      if (kind_cast<UiButton>(c.get()) || kind_cast<UiScrollList>(c.get())) takes = true;
    }
    if (takes) {
      std::size_t begin = clips.size();
      clips.insert(clips.end(), open_masks.begin(), open_masks.end());
      targets.push_back({node.object, node.to_canvas.inverse(), node.rect, begin, clips.size()});
    }
    return true;
  }
  void leave(const detail::UiNode& node) override {
    if (node.blocks && node.mask) open_masks.pop_back();
  }

  GameObject* top_at(Vec2 canvas) const {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
      if (!it->rect.contains(it->inverse.apply(canvas))) continue;
      bool clipped = false;
      for (std::size_t i = it->clips_begin; i < it->clips_end; ++i)
        if (!clips[i].rect.contains(clips[i].inverse.apply(canvas))) clipped = true;
      if (!clipped) return it->object;
    }
    return nullptr;
  }
};

template <class T>
T* live(Context& context, std::uint64_t id) {
  if (!id) return nullptr;
  GameObject* o = context.scene().find(id);
  if (!o || !o->active_in_hierarchy()) return nullptr;
  T* t = o->get_component<T>();
  return t && t->is_active_and_enabled() ? t : nullptr;
}

// The nearest live component of a kind on the object or its parents.
template <class T>
T* nearest(GameObject* o) {
  for (; o; o = o->parent())
    if (T* t = o->get_component<T>(); t && t->is_active_and_enabled()) return t;
  return nullptr;
}

}  // namespace

UiSystem& UiSystem::of(Context& context) {
  if (auto* s = context.service<UiSystem>()) return *s;
  return context.install(std::make_unique<UiSystem>(context));
}

UiSystem::UiSystem(Context& context) : context_(&context) {
  context.add_phase_hook(FramePhase::AfterInput, [this] { process_events(); });
  if (auto* renderer = context.service<Renderer>()) area_ = renderer->letterbox().canvas_area();
}

void UiSystem::set_canvas_area(Rect area) {
  area_ = area;
  for (UiCanvas* canvas : canvases_) canvas->area = area;
}

GameObject* UiSystem::pressed_object() const {
  return active_ ? context_->scene().find(press_.target) : nullptr;
}

GameObject* UiSystem::hit_test(Vec2 screen) const {
  HitVisitor v;
  detail::walk_interface(*context_, v);
  return v.top_at(screen_to_canvas(screen));
}

void UiSystem::hit_test(const std::vector<Vec2>& at, std::vector<GameObject*>& out) const {
  out.clear();
  if (at.empty()) return;
  HitVisitor v;
  detail::walk_interface(*context_, v);
  for (Vec2 screen : at) out.push_back(v.top_at(screen_to_canvas(screen)));
}

void UiSystem::process_events() {
  Input& input = context_->input();
  std::vector<std::function<void()>> clicks;
  float dt = std::max(context_->time().unscaled_delta(), 1e-4f);
  for (const InputEvent& e : input.frame_events()) {
    if (e.kind != InputEvent::Kind::Pointer) continue;
    if (e.phase == PointerPhase::Down) {
      active_ = false;
      GameObject* hit = hit_test(e.position);
      if (!hit) continue;
      active_ = true;
      press_ = {};
      press_.target = hit->id();
      press_.start = press_.last = e.position;
      if (auto* b = nearest<UiButton>(hit); b && b->is_interactable()) {
        press_.button = b->game_object().id();
        b->set_pressed(true);
      }
      if (auto* s = nearest<UiScrollList>(hit)) press_.scroll = s->game_object().id();
      input.set_pointer_taken(true);
      continue;
    }
    if (!active_) continue;
    auto* button = live<UiButton>(*context_, press_.button);
    auto* scroll = live<UiScrollList>(*context_, press_.scroll);
    if (scroll && !press_.dragging) {
      Vec2 moved = e.position - press_.start;
      float along = (scroll->vertical ? moved.y * moved.y : 0) + (scroll->horizontal ? moved.x * moved.x : 0);
      if (along > scroll->drag_threshold * scroll->drag_threshold) {
        press_.dragging = true;
        if (button) button->set_pressed(false);
        press_.button = 0;
        button = nullptr;
        scroll->begin_drag();
      }
    }
    if (press_.dragging && scroll) {
      Vec2 d = e.position - press_.last;
      scroll->drag_by({d.x, -d.y}, dt);
    }
    press_.last = e.position;
    bool over = button && button->game_object().get_component<RectTransform>()
                    ? button->game_object().get_component<RectTransform>()->contains_screen(e.position)
                    : button != nullptr;
    if (e.phase == PointerPhase::Move) {
      if (button) button->set_pressed(over && button->is_interactable());
      continue;
    }
    // Up.
    if (press_.dragging && scroll) scroll->end_drag();
    if (button) {
      if (over && button->is_interactable() && button->on_click) clicks.push_back(button->on_click);
      button->set_pressed(false);
    }
    active_ = false;
  }
  // Clicks run after the events, so a click that opens or closes a screen cannot change how
  // the rest of this frame's events are routed.
  for (auto& click : clicks) click();
}

}  // namespace engine
