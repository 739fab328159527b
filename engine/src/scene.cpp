/*
 * Owns a tree of game objects and drives their components through creation, enabling, starting,
 * per-frame calls and destruction. One map by id owns the objects, while the tree itself is plain
 * pointers from the roots down. A component gets a rising order number when registered; activation
 * puts it into sorted walk lists and queues its start, and the physics, frame and after-frame
 * walks call what is live and started. destroy marks a subtree at once, and flush_destroyed later
 * runs the callbacks and frees the memory.
 */
#include "engine/scene.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_set>

#include "engine/context.h"
#include "engine/log.h"
#include "scheduler.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> scenes_made{0};
constexpr std::size_t kWakeLogSize = 1 << 14;
}  // namespace

Scene::Scene(Context& context) : context_(&context), uid_(++scenes_made) {}

// Log positions keep counting across a reset because wake_base_ grows by what was dropped: the
// entry after the first 16384 sits at index 0 with a base of 16384.
void Scene::note_wake(std::uint32_t order, ObjectId object) {
  if (wakes_.size() == kWakeLogSize) {  // answers kept from before are searched for again
    wake_base_ += wakes_.size();
    wakes_.clear();
  }
  wakes_.push_back({order, object});
}

// Clearing here runs the disable and destroy callbacks while the scene's lists still exist.
Scene::~Scene() { clear(); }

// A parent already marked destroyed is passed over and the new object becomes a root. Under a
// living parent it copies the parent's activity, so a child made under an inactive object starts
// inactive.
GameObject& Scene::create(std::string name, GameObject* parent) {
  ObjectId id = next_id_++;
  auto owned = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& object = *owned;
  objects_.emplace(id, std::move(owned));
  if (parent && !parent->is_destroyed()) {
    object.parent_ = parent;
    object.active_in_hierarchy_ = parent->active_in_hierarchy_;
    parent->link_child(object);
  } else {
    roots_.push_back(&object);
  }
  return object;
}

void Scene::destroy(GameObject& object) {
  if (object.destroyed_) return;
  mark_destroyed(object);
  // Queues the top of the subtree alone; flush_destroyed collects what lies below it.
  pending_destroy_.push_back(&object);
}

void Scene::mark_destroyed(GameObject& object) {
  object.destroyed_ = true;
  for (auto* c : object.children_) mark_destroyed(*c);
}

GameObject* Scene::find(ObjectId id) const {
  auto it = objects_.find(id);
  return (it == objects_.end() || it->second->destroyed_) ? nullptr : it->second.get();
}

// Gives the first active match, parents before their children. The visitor cannot stop the walk,
// so the rest of the tree is still visited after a hit.
GameObject* Scene::find(std::string_view name) const {
  GameObject* found = nullptr;
  for_each_object([&](GameObject& o) {
    if (!found && o.name() == name && o.active_in_hierarchy()) found = &o;
  });
  return found;
}

void Scene::register_template(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool Scene::has_template(std::string_view name) const { return templates_.count(std::string(name)) > 0; }

GameObject* Scene::instantiate(std::string_view name, GameObject* parent) {
  auto it = templates_.find(std::string(name));
  if (it == templates_.end()) {
    log_error("no template named '" + std::string(name) + "'");
    return nullptr;
  }
  GameObject& root = create(std::string(name), parent);
  it->second(root);
  return &root;
}

namespace {
void walk_tree(GameObject& o, const std::function<void(GameObject&)>& visit) {
  if (o.is_destroyed()) return;
  visit(o);
  // Indexed, with the size read again on every turn, because a visit may add children; those are
  // then visited too.
  for (std::size_t i = 0; i < o.children().size(); ++i) walk_tree(*o.children()[i], visit);
}
}  // namespace

void Scene::for_each_object(const std::function<void(GameObject&)>& visit) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) walk_tree(*roots_[i], visit);
}

// Visiting order counts, and so do raw bits: a position of -0.0 hashes differently from 0.0.
std::uint64_t Scene::state_hash() const {
  // FNV-1a over names, activation and the exact bits of each local transform.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for_each_object([&](GameObject& o) {
    mix(o.name().data(), o.name().size());
    unsigned char active = o.active_self() ? 1 : 0;
    mix(&active, 1);
    const Transform& t = o.transform();
    Vec3 p = t.local_position(), s = t.local_scale();
    float r = t.local_rotation();
    float values[7] = {p.x, p.y, p.z, r, s.x, s.y, s.z};
    mix(values, sizeof values);
  });
  return h;
}

void Scene::register_component(Component& component) {
  // Numbers only rise, so appending keeps components_ sorted by order_, which the binary search in
  // drop_components relies on.
  component.order_ = next_order_++;
  components_.push_back(&component);
  note_wake(component.order_, component.object_->id());
}

void Scene::activate_component(Component& c) {
  if (c.destroyed_ || !c.object_->active_in_hierarchy() || c.object_->is_destroyed()) return;
  if (!c.created_) {
    c.created_ = true;
    c.on_create();
    // on_create may itself have deactivated the object or destroyed the component, so both are
    // checked again before enabling.
    if (!c.object_->active_in_hierarchy() || c.destroyed_) return;
  }
  if (c.enabled_ && !c.live_) {
    // Live and listed before on_enable runs, so a callback that disables the component again finds
    // a state it can undo.
    set_live(c, true);
    list_for_walks(c);
    c.on_enable();
    if (!c.started_ && !c.start_queued_) {
      c.start_queued_ = true;
      pending_start_.push_back(&c);
    }
  }
}

void Scene::deactivate_component(Component& c) {
  if (c.live_) {
    set_live(c, false);
    c.on_disable();
  }
  // Runs even for a component that was not live.
  context_->scheduler().stop_all(c);
}

// Call it only when the state really changes: the drawn count moves by one per call, so a repeated
// call would skew it.
void Scene::set_live(Component& c, bool live) {
  c.live_ = live;
  if (!live) walks_stale_ = true;
  if (c.kinds_ & Component::kDrawnInScene) c.object_->add_drawn_below(live ? 1 : -1);
}

void Scene::unlink_root(GameObject& object) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it != roots_.end()) roots_.erase(it);
}

void Scene::run_starts() {
  while (!pending_start_.empty()) {
    std::vector<Component*> batch;
    // Starts queued by an on_start land in the emptied list and run in the next round of this
    // loop.
    batch.swap(pending_start_);
    for (auto* c : batch) {
      // Cleared before the checks, so that a component skipped here can be queued again.
      c->start_queued_ = false;
      if (c->destroyed_ || c->started_ || c->object_->is_destroyed()) continue;
      if (!c->live_) continue;  // queued again when it is enabled
      c->started_ = true;
      c->on_start();
    }
  }
}

void Scene::list_for_walks(Component& c) {
  for (int w = 0; w < kWalkCount; ++w) {
    const auto bit = static_cast<std::uint8_t>(1u << w);
    if ((c.listed_ | c.no_work_) & bit) continue;
    auto& list = walk_lists_[w];
    // Example: with the cursor at 5, an insert at 3 moves the component being called to 6; the
    // cursor follows to 6, and the walk goes on with 7 instead of calling the same one twice.
    auto at = std::lower_bound(list.begin(), list.end(), c.order_,
                               [](const Component* a, std::uint32_t order) { return a->order_ < order; });
    // Behind the walk under way: its place shifts, and it is not visited this time (as before).
    if (walking_ == w && static_cast<std::size_t>(at - list.begin()) <= walk_cursor_) ++walk_cursor_;
    list.insert(at, &c);
    c.listed_ |= bit;
  }
}

void Scene::prune_walks() {
  // Erasing during a walk would shift entries under its cursor, so the stale flag stays set and
  // walk prunes when it ends.
  if (!walks_stale_ || walking_ >= 0) return;
  walks_stale_ = false;
  for (int w = 0; w < kWalkCount; ++w) {
    const auto bit = static_cast<std::uint8_t>(1u << w);
    std::erase_if(walk_lists_[w], [bit](Component* c) {
      if (c->live_ && !c->destroyed_ && !(c->no_work_ & bit)) return false;
      c->listed_ &= static_cast<std::uint8_t>(~bit);
      return true;
    });
  }
}

// Visits what was live and started when reached, among the components that existed when the
// walk began; one created during the walk waits for the next frame.
template <class F>
void Scene::walk(Walk which, F&& call) {
  auto& list = walk_lists_[which];
  const std::uint32_t end = next_order_;
  const auto bit = static_cast<std::uint8_t>(1u << which);
  walking_ = which;
  for (walk_cursor_ = 0; walk_cursor_ < list.size(); ++walk_cursor_) {
    // Components and their objects lie all over the heap: each is asked for ahead of its turn.
    if (walk_cursor_ + 8 < list.size()) __builtin_prefetch(list[walk_cursor_ + 8]);
    if (walk_cursor_ + 4 < list.size()) list[walk_cursor_ + 4]->object_->prefetch();
    Component* c = list[walk_cursor_];
    if (c->order_ >= end) break;
    if (!c->live_ || !c->started_ || c->object_->destroyed_) continue;
    call(*c);
    // The call may have set its no-work bit; the component then leaves this list at the next
    // prune.
    if (c->no_work_ & bit) walks_stale_ = true;
  }
  walking_ = -1;
  prune_walks();
}

void Scene::run_physics_step() {
  walk(kPhysicsWalk, [](Component& c) { c.on_physics_step(); });
}
void Scene::run_frame() {
  walk(kFrameWalk, [](Component& c) { c.on_frame(); });
}
void Scene::run_after_frame() {
  walk(kAfterFrameWalk, [](Component& c) { c.on_after_frame(); });
}

// Repeats until nothing is queued, since callbacks may destroy further objects.
void Scene::flush_destroyed() {
  while (!pending_destroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pending_destroy_);
    // Callbacks first (children before their parent is unlinked), then free the memory.
    std::vector<GameObject*> doomed;
    // Destroying a child and then its parent queues both, and the parent's subtree reaches the
    // child again. Listed twice, the child's id would be read after it was freed below.
    std::unordered_set<GameObject*> seen;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
      if (!seen.insert(&o).second) return;
      doomed.push_back(&o);
      for (auto* c : o.children_) collect(*c);
    };
    for (auto* o : batch) collect(*o);
    for (auto* o : doomed) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.destroyed_) continue;
        if (c.live_) {
          set_live(c, false);
          c.on_disable();
        }
        context_->scheduler().forget(c);
        if (c.created_) c.on_destroy();
        c.destroyed_ = true;
      }
    }
    for (auto* o : batch) {
      // A parent that is itself destroyed keeps its link, as it goes too.
      if (o->parent_ && !o->parent_->destroyed_) {
        o->parent_->unlink_child(*o);
      } else if (!o->parent_) {
        unlink_root(*o);
      }
    }
    std::erase_if(pending_start_, [](Component* c) { return c->destroyed_; });
    drop_components(doomed);
    prune_walks();  // before the memory goes
    for (auto* o : doomed) objects_.erase(o->id_);
  }
}

// The doomed are found by creation order (the list is sorted by it), so the many live and
// sleeping components between them are moved, never read.
void Scene::drop_components(const std::vector<GameObject*>& doomed) {
  std::vector<std::size_t> gone;
  for (auto* o : doomed)
    for (auto& c : o->components_) {
      auto at = std::lower_bound(components_.begin(), components_.end(), c->order_,
                                 [](const Component* a, std::uint32_t order) { return a->order_ < order; });
      if (at != components_.end() && *at == c.get()) gone.push_back(static_cast<std::size_t>(at - components_.begin()));
    }
  if (gone.empty()) return;
  std::sort(gone.begin(), gone.end());
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  // Closes the gaps in one pass, keeping the order: with 1 and 3 gone out of five, 2 moves to 1, 4
  // moves to 2, and the size becomes 3.
  std::size_t write = gone[0], next = 0;
  for (std::size_t read = gone[0]; read < components_.size(); ++read) {
    if (next < gone.size() && gone[next] == read) {
      ++next;
      continue;
    }
    components_[write++] = components_[read];
  }
  components_.resize(write);
}

void Scene::clear() {
  for (auto* root : std::vector<GameObject*>(roots_)) destroy(*root);
  flush_destroyed();
}

}  // namespace engine
