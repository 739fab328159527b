/*
 * Keeps the tree of game objects and what is derived from it in step. An object stands either in
 * its parent's child list or in the scene's roots, and `children_awake_` mirrors the child list
 * entry by entry, so each insertion, removal or move must touch both. Changes of activity and of
 * parent end in one walk that wakes or puts to sleep the components of the subtree.
 */
#include <algorithm>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Context& GameObject::context() const { return scene_->context(); }

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  refresh_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

// Parents are called before children, in both directions. Callbacks may change the tree,
// so the walk re-reads sizes and rechecks state at every step.
void GameObject::refresh_activation(bool parent_active) {
  bool now = parent_active && active_self_ && !destroyed_;
  // Nothing below can differ when this object's own state stays the same, so the walk ends here.
  if (now == active_in_hierarchy_) return;
  // Set before any callback runs: callbacks see the new state, and the loop below can tell when
  // one of them has changed it again.
  active_in_hierarchy_ = now;
  if (parent_) parent_->children_awake_[place_among_siblings()] = now;
  if (now && !components_.empty()) scene_->note_wake(components_.front()->order_, id_);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (active_in_hierarchy_ != now) return;  // a callback flipped us back
    if (now)
      scene_->activate_component(*components_[i]);
    else
      scene_->deactivate_component(*components_[i]);
  }
  // Passes the current state, not `now`: the callback of the last component may have flipped it
  // after the loop's final check.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_activation(active_in_hierarchy_);
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  for (auto* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle

  // Read before relinking, because world values are derived through the parent.
  Vec3 world_pos = transform_.position();
  float world_rot = transform_.rotation();
  Vec3 world_scale = transform_.lossy_scale();

  if (parent_) {
    parent_->unlink_child(*this);
    // Widened before the minus sign, since negating the unsigned count would wrap. The old
    // ancestors lose what the new ones gain below.
    parent_->add_drawn_below(-std::int64_t{drawn_below_});
  } else {
    scene_->unlink_root(*this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->link_child(*this);
    parent_->add_drawn_below(drawn_below_);
  } else {
    scene_->roots_.push_back(this);
  }
  transform_.changed();

  if (keep_world) {
    transform_.set_position(world_pos);
    transform_.set_rotation(world_rot);
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale is
    // 0 no local value can restore it, so the world value is kept as it is.
    Vec3 ps = parent_ ? parent_->transform_.lossy_scale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.set_local_scale({div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
  }
  // Last, because callbacks may look at the tree or change it and need the links finished.
  refresh_activation(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::add_drawn_below(std::int64_t delta) {
  if (delta == 0) return;
  for (GameObject* o = this; o; o = o->parent_) o->drawn_below_ = static_cast<std::uint32_t>(o->drawn_below_ + delta);
}

GameObject* GameObject::find_child(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name && !c->destroyed_) return c;
  return nullptr;
}

int GameObject::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index counts places after the object is taken out: moving A to 1 in A, B, C gives B, A, C.
// It is clamped, so a negative index means first and a huge one last.
void GameObject::set_sibling_index(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  const auto from = it - list.begin();
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  // The awake flags must make the same move as the child list; roots have no such flags.
  if (parent_) {
    auto& awake = parent_->children_awake_;
    awake.erase(awake.begin() + from);
    awake.insert(awake.begin() + index, active_in_hierarchy_);
  }
}

// Pools wake and put to sleep children of one parent by the hundred: where a child stood last
// is tried before its siblings are searched.
std::size_t GameObject::place_among_siblings() {
  // Needs a parent that lists this object. The hint may be stale after siblings were removed or
  // moved, so it is checked before use and replaced when wrong.
  const auto& siblings = parent_->children_;
  if (sibling_hint_ >= siblings.size() || siblings[sibling_hint_] != this)
    sibling_hint_ =
        static_cast<std::uint32_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  return sibling_hint_;
}

void GameObject::link_child(GameObject& child) {
  child.sibling_hint_ = static_cast<std::uint32_t>(children_.size());
  children_.push_back(&child);
  children_awake_.push_back(child.active_in_hierarchy_);
}

void GameObject::unlink_child(GameObject& child) {
  // The place is looked up through the child's `parent_`, so this has to run before that pointer
  // changes.
  const auto at = static_cast<std::ptrdiff_t>(child.place_among_siblings());
  children_awake_.erase(children_awake_.begin() + at);
  children_.erase(children_.begin() + at);
}

void GameObject::set_as_last_sibling() { set_sibling_index(1 << 30); }

// Takes ownership. The object and context pointers are set before the scene hears of the
// component, and it is registered before it can be activated. On an inactive object activation
// waits for refresh_activation.
void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.context_ = &scene_->context();
  components_.push_back(std::move(component));
  scene_->register_component(c);
  if (active_in_hierarchy_) scene_->activate_component(c);
}

}  // namespace engine
