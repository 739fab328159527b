// The tween store, the per-frame update and the handles' options.
#include "engine/tween.h"

#include <algorithm>
#include <string>

#include "engine/context.h"
#include "engine/log.h"
#include "tween_store.h"

namespace engine {

// Takes the most recently freed slot before growing the pool. A recycled node was reset by
// release, so only the fields that depend on the kind are set here.
std::uint32_t Tweens::Store::allocate(NodeKind kind) {
  std::uint32_t index;
  if (!free_slots.empty()) {
    index = free_slots.back();
    free_slots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(nodes.size());
    nodes.emplace_back();
  }
  TweenNode& n = nodes[index];
  n.state = NodeState::Alive;
  n.kind = kind;
  // A sequence is linear unless asked: its timeline is what its tweens and intervals say.
  n.ease = kind == NodeKind::Sequence || kind == NodeKind::Empty ? Ease::Linear : Ease::OutQuad;
  // Every node starts out in the active list, even one that is about to join a sequence; update
  // drops it from the list later.
  active.push_back(index);
  return index;
}

// Runs no callbacks and frees nothing: indexes and references stay usable until update calls
// release. From here on find refuses the node, so its handles go stale at once.
void Tweens::Store::mark_dead(std::uint32_t index) {
  TweenNode& n = nodes[index];
  n.state = NodeState::Dead;
  for (const SequenceItem& item : n.items)
    if (item.node != kNoNode && nodes[item.node].state == NodeState::Alive) mark_dead(item.node);
}

// Releases held nodes first, whatever their state, because once a sequence holds them they are
// recycled only through it.
void Tweens::Store::release(std::uint32_t index) {
  TweenNode& n = nodes[index];
  for (const SequenceItem& item : n.items)
    if (item.node != kNoNode) release(item.node);
  // Resetting the node would put the generation back to 1, so the raised number is carried across.
  // An old handle with generation 1 then no longer matches a slot at 2.
  std::uint32_t generation = n.generation + 1;
  // Clearing keeps the vectors' capacity for the next tween in this slot.
  auto items = std::move(n.items);
  auto order = std::move(n.order);
  auto offsets = std::move(n.shake_offsets);
  auto times = std::move(n.shake_times);
  items.clear();
  order.clear();
  offsets.clear();
  times.clear();
  n = TweenNode{};
  n.generation = generation;
  n.items = std::move(items);
  n.order = std::move(order);
  n.shake_offsets = std::move(offsets);
  n.shake_times = std::move(times);
  free_slots.push_back(index);
}

Tweens::Tweens(Context& context) : context_(&context), store_(std::make_unique<Store>()) {}
Tweens::~Tweens() = default;

Tween Tweens::handle(std::uint32_t index) {
  if (index == kNoNode) return Tween{};
  return Tween(this, index, store_->nodes[index].generation);
}

// Works in two passes: the first plays the top-level nodes, the second recycles those that are
// over. Keeping release out of the first pass means a callback cannot find a slot reused while its
// tween is still being played.
void Tweens::update(float dt, float real_dt) {
  Store& s = *store_;
  TweenPlayer player(*context_, s);
  // Tweens made during this walk are appended past `count`: they start on the next update.
  const std::size_t count = s.active.size();
  // Walks by position, since a callback that makes a tween may reallocate the active vector and
  // invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t index = s.active[i];
    const TweenNode& n = s.nodes[index];
    if (n.state != NodeState::Alive || n.parent != kNoNode) continue;
    player.advance(index, n.real_time ? real_dt : dt);
  }
  // Compacts in place and keeps creation order: with 5 dead, 3 5 7 becomes 3 7.
  std::size_t kept = 0;
  for (std::uint32_t index : s.active) {
    const TweenNode& n = s.nodes[index];
    // Held by a sequence now, or already released with the sequence that held it.
    if (n.parent != kNoNode || n.state == NodeState::Free) continue;
    if (n.state == NodeState::Dead) {
      s.release(index);
      continue;
    }
    s.active[kept++] = index;
  }
  s.active.resize(kept);
}

// A sequence counts as one whatever it holds. Paused and delayed tweens count too, while dead ones
// awaiting release do not.
int Tweens::active_count() const {
  int count = 0;
  for (std::uint32_t index : store_->active) {
    const TweenNode& n = store_->nodes[index];
    if (n.state == NodeState::Alive && n.parent == kNoNode) ++count;
  }
  return count;
}

// Searches the whole pool rather than the active list, because tweens held by a sequence leave
// that list. A held tween is only marked dead, even when complete is true, and a target of 0 means
// no target and matches nothing.
int Tweens::kill_target(ObjectId target, bool complete) {
  if (target == 0) return 0;
  Store& s = *store_;
  TweenPlayer player(*context_, s);
  int killed = 0;
  // Bounded: tweens that completing ones make are not this call's business.
  const std::size_t count = s.nodes.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    TweenNode& n = s.nodes[i];
    if (n.state != NodeState::Alive || n.target != target) continue;
    ++killed;
    if (n.parent != kNoNode)
      n.state = NodeState::Dead;  // its sequence plays on without it
    else if (complete)
      player.complete(i);
    else
      s.mark_dead(i);
  }
  return killed;
}

int Tweens::kill_all(bool complete) {
  Store& s = *store_;
  TweenPlayer player(*context_, s);
  int killed = 0;
  // Fixed before the walk, so tweens made by completion callbacks survive the call. Held tweens
  // are skipped because they end along with their sequence.
  const std::size_t count = s.active.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t index = s.active[i];
    TweenNode& n = s.nodes[index];
    if (n.state != NodeState::Alive || n.parent != kNoNode) continue;
    ++killed;
    if (complete)
      player.complete(index);
    else
      s.mark_dead(index);
  }
  return killed;
}

Sequence Tweens::sequence() {
  std::uint32_t index = store_->allocate(NodeKind::Sequence);
  return Sequence(this, index, store_->nodes[index].generation);
}

// The wait is the duration of a node that animates nothing, and the call is its completion. With a
// delay of 0.5 and updates of 0.2 it runs on the third update, at 0.6; a delay of zero or less
// runs on the next update it takes part in.
Tween Tweens::delayed_call(float delay, std::function<void()> call) {
  std::uint32_t index = store_->allocate(NodeKind::Empty);
  TweenNode& n = store_->nodes[index];
  n.duration = std::max(0.0f, delay);
  n.on_complete = std::move(call);
  return handle(index);
}

// ---- Options shared by tweens and sequences ----

template <class Self>
TweenNode* TweenControl<Self>::node() const {
  // Every option goes through this lookup, so on an empty handle or an ended tween the setters
  // quietly do nothing.
  return owner_ ? owner_->store_->find(index_, generation_) : nullptr;
}

template <class Self>
Self TweenControl<Self>::set_duration(float seconds) const {
  // A sequence gets its length from its layout instead. Changing a tween while it plays moves it
  // at once, as progress is elapsed time over duration: 1 second into 2 is half way, but into 4
  // only a quarter.
  if (TweenNode* n = node(); n && n->kind != NodeKind::Sequence) n->duration = std::max(0.0f, seconds);
  return static_cast<const Self&>(*this);
}

template <class Self>
Self TweenControl<Self>::set_delay(float seconds) const {
  // The delay is used up before start-up, so it is fixed from then on.
  if (TweenNode* n = node(); n && !n->started) n->delay = std::max(0.0f, seconds);
  return static_cast<const Self&>(*this);
}

template <class Self>
Self TweenControl<Self>::set_ease(Ease ease) const {
  if (TweenNode* n = node()) n->ease = ease;
  return static_cast<const Self&>(*this);
}

template <class Self>
Self TweenControl<Self>::set_loops(int count, LoopType type) const {
  if (TweenNode* n = node(); n && !n->started) {
    // Any negative count means for ever and is stored as -1; 0 is raised to 1.
    n->loops = count < 0 ? -1 : std::max(1, count);
    n->loop_type = type;
  }
  return static_cast<const Self&>(*this);
}

template <class Self>
Self TweenControl<Self>::set_real_time(bool real_time) const {
  // Only update reads this, and only on top-level nodes, so a held tween follows the clock of its
  // sequence.
  if (TweenNode* n = node()) n->real_time = real_time;
  return static_cast<const Self&>(*this);
}

template <class Self>
Self TweenControl<Self>::set_target(ObjectId target) const {
  // A tween with a target ends without its completion callback once the scene no longer finds that
  // object; 0 ties it to none.
  if (TweenNode* n = node()) n->target = target;
  return static_cast<const Self&>(*this);
}

template <class Self>
Self TweenControl<Self>::on_start(std::function<void()> call) const {
  if (TweenNode* n = node()) n->on_start = std::move(call);
  return static_cast<const Self&>(*this);
}

// A callback may replace itself while it runs: TweenPlayer::call moves it out first and puts it
// back only if the slot is still empty.
template <class Self>
Self TweenControl<Self>::on_update(std::function<void()> call) const {
  if (TweenNode* n = node()) n->on_update = std::move(call);
  return static_cast<const Self&>(*this);
}

template <class Self>
Self TweenControl<Self>::on_complete(std::function<void()> call) const {
  if (TweenNode* n = node()) n->on_complete = std::move(call);
  return static_cast<const Self&>(*this);
}

// Ignored for a held tween, whose sequence decides when it ends. With complete the tween jumps to
// its end and runs its callbacks; otherwise it stops where it is, silently.
template <class Self>
void TweenControl<Self>::kill(bool complete) const {
  TweenNode* n = node();
  if (!n || n->parent != kNoNode) return;
  if (complete)
    TweenPlayer(*owner_->context_, *owner_->store_).complete(index_);
  else
    owner_->store_->mark_dead(index_);
}

template <class Self>
void TweenControl<Self>::pause() const {
  // TweenPlayer::advance checks the flag before counting the delay, so a pause holds back the
  // delay as well.
  if (TweenNode* n = node()) n->paused = true;
}

template <class Self>
void TweenControl<Self>::play() const {
  if (TweenNode* n = node()) n->paused = false;
}

// True while delayed or paused too. A top-level tween is marked dead before its completion
// callback runs, so inside that callback this is already false.
template <class Self>
bool TweenControl<Self>::is_active() const {
  return node() != nullptr;
}

template <class Self>
bool TweenControl<Self>::is_playing() const {
  TweenNode* n = node();
  return n && !n->paused;
}

template <class Self>
float TweenControl<Self>::duration() const {
  TweenNode* n = node();
  if (!n) return 0;
  // Measures without committing, so the sequence can still be added to. The result covers one
  // loop: a 1 second tween looping twice, then an interval of 0.5, gives 2.5.
  if (n->kind == NodeKind::Sequence)
    return TweenPlayer(*owner_->context_, *owner_->store_).layout(index_, false);
  return n->duration;
}

// The member bodies are defined only in this source file, so other sources link against these two
// instantiations.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// ---- Tween ----

Tween Tween::set_relative(bool relative) const {
  // Start-up adds the start value to the end value once, so the flag has no use after that.
  if (TweenNode* n = node(); n && !n->started) n->relative = relative;
  return *this;
}

Tween Tween::set_snapping(bool snapping) const {
  if (TweenNode* n = node()) n->snapping = snapping;
  return *this;
}

namespace {

// Writes the value to the target straight away, so it shows even during the delay, and has_from
// keeps start-up from reading the current value over it.
void set_from_value(Context* context, TweenNode* n, const Value4& value, std::uint8_t components) {
  if (!n || n->kind != NodeKind::Value || n->started) return;
  // The setter is called below, so the object must still exist.
  if (n->target != 0 && !context->scene().find(n->target)) return;
  // A Vec2 given to a three-component tween would otherwise write 0 into z.
  if (n->components != components) {
    log_error("tween: set_from given a value of another type than the tween's (" +
              std::to_string(components) + " components instead of " + std::to_string(n->components) + ")");
    return;
  }
  n->start = value;
  n->has_from = true;
  n->set(value);
}

}  // namespace

Tween Tween::set_from(float v) const {
  // An empty handle passes a null context, but its node is null as well and is checked first.
  set_from_value(owner_ ? owner_->context_ : nullptr, node(), Value4{{v, 0, 0, 0}}, 1);
  return *this;
}
Tween Tween::set_from(Vec2 v) const {
  set_from_value(owner_ ? owner_->context_ : nullptr, node(), Value4{{v.x, v.y, 0, 0}}, 2);
  return *this;
}
Tween Tween::set_from(Vec3 v) const {
  set_from_value(owner_ ? owner_->context_ : nullptr, node(), Value4{{v.x, v.y, v.z, 0}}, 3);
  return *this;
}
Tween Tween::set_from(Color v) const {
  set_from_value(owner_ ? owner_->context_ : nullptr, node(), Value4{{v.r, v.g, v.b, v.a}}, 4);
  return *this;
}

// ---- Sequence ----

Sequence Sequence::add(int op, float at, std::uint32_t index, std::uint32_t generation,
                       std::function<void()> call) const {
  // All the builder calls below end up here. An index of kNoNode marks an interval or a callback,
  // which holds no tween.
  TweenNode* s = node();
  if (!s) return *this;
  // Both flags are needed: when an outer sequence starts, it lays out the ones it holds before
  // they have started themselves.
  if (s->started || s->laid_out) {
    log_error("tween: a sequence cannot change once it has started");
    return *this;
  }
  std::uint32_t node = kNoNode;
  if (index != kNoNode) {
    Tweens::Store& store = *owner_->store_;
    TweenNode* child = store.find(index, generation);
    if (!child) return *this;  // an ended tween adds nothing
    if (child->started || child->parent != kNoNode) {
      log_error("tween: only a tween that has not started and is in no sequence can join a sequence");
      return *this;
    }
    // Looks for the child among this sequence's own ancestors. If A holds B, adding A to B would
    // close a ring, and layout, mark_dead and release would recurse without end.
    for (std::uint32_t up = index_; up != kNoNode; up = store.nodes[up].parent) {
      if (up == index) {
        log_error("tween: a sequence cannot hold itself");
        return *this;
      }
    }
    // Hands the tween over: update no longer advances it, and it moves only when this sequence
    // does.
    child->parent = index_;
    node = index;
  }
  SequenceItem item;
  item.op = static_cast<SequenceOp>(op);
  item.param = at;
  item.node = node;
  item.call = std::move(call);
  s->items.push_back(std::move(item));
  return *this;
}

// Append starts at the current end, and join starts together with the item added last, after that
// one's delay. Appending 1 second, then 2 seconds, then joining a third puts the third at 1.
Sequence Sequence::append(Tween t) const { return add(int(SequenceOp::Append), 0, t.index_, t.generation_); }
Sequence Sequence::append(Sequence t) const {
  return add(int(SequenceOp::Append), 0, t.index_, t.generation_);
}
Sequence Sequence::join(Tween t) const { return add(int(SequenceOp::Join), 0, t.index_, t.generation_); }
Sequence Sequence::join(Sequence t) const { return add(int(SequenceOp::Join), 0, t.index_, t.generation_); }
// The time counts from the start of the sequence, so the tween may overlap others and lengthens
// the sequence only if it ends later than the rest.
Sequence Sequence::insert(float at, Tween t) const {
  return add(int(SequenceOp::Insert), std::max(0.0f, at), t.index_, t.generation_);
}
Sequence Sequence::insert(float at, Sequence t) const {
  return add(int(SequenceOp::Insert), std::max(0.0f, at), t.index_, t.generation_);
}
Sequence Sequence::append_interval(float seconds) const {
  return add(int(SequenceOp::Interval), std::max(0.0f, seconds), kNoNode, 0);
}
Sequence Sequence::prepend_interval(float seconds) const {
  return add(int(SequenceOp::PrependInterval), std::max(0.0f, seconds), kNoNode, 0);
}
// Takes no time, so a tween appended next starts at the same moment; equal start times keep the
// order in which they were added.
Sequence Sequence::append_callback(std::function<void()> call) const {
  return add(int(SequenceOp::Callback), 0, kNoNode, 0, std::move(call));
}
// A time past the current end stretches the sequence to reach it: at 3 in a 1 second sequence, the
// length becomes 3.
Sequence Sequence::insert_callback(float at, std::function<void()> call) const {
  return add(int(SequenceOp::InsertCallback), std::max(0.0f, at), kNoNode, 0, std::move(call));
}

}  // namespace engine
