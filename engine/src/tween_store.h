// The tween pool behind the Tweens handles. Private to the engine.
//
// Nodes live in a deque so that a reference stays valid while callbacks make new tweens in the
// middle of an update; slots are only recycled between updates, so a handle never sees its slot
// reused by another tween during the call that killed it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/tween.h"

namespace engine {

inline constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

// Up to four floats: a float, Vec2, Vec3 or Color on its way to and from its setter.
struct Value4 {
  float v[4] = {0, 0, 0, 0};
};

enum class NodeKind : std::uint8_t { Value, Shake, Sequence, Empty };
enum class NodeState : std::uint8_t { Free, Alive, Dead };

enum class SequenceOp : std::uint8_t {
  Append,
  Join,
  Insert,
  Interval,
  PrependInterval,
  Callback,
  InsertCallback
};

struct SequenceItem {
  SequenceOp op;
  float param = 0;               // interval length or insertion time
  std::uint32_t node = kNoNode;  // the held tween, if any
  std::function<void()> call;    // the callback, if any
  float start = 0, end = 0;      // laid out at start-up
  // Forward in the current loop: the callback has run, or the held tween has reached its end.
  bool done = false;
};

struct TweenNode {
  std::uint32_t generation = 1;
  NodeState state = NodeState::Free;
  NodeKind kind = NodeKind::Value;
  Ease ease = Ease::OutQuad;
  LoopType loop_type = LoopType::Restart;
  std::uint8_t components = 1;
  bool real_time = false;
  bool paused = false;
  bool started = false;
  bool relative = false;
  bool snapping = false;
  bool has_from = false;
  bool shortest_angle = false;  // a rotation: start turned to lie within 180 degrees of the end
  int loops = 1;
  float duration = 0;
  float delay = 0;
  float delay_elapsed = 0;
  double elapsed = 0;  // play time since the start, all loops together
  ObjectId target = 0;
  std::uint32_t parent = kNoNode;  // the sequence holding it

  Value4 start, end, change;
  std::function<Value4()> get;
  std::function<void(const Value4&)> set;
  std::function<void()> on_start, on_update, on_complete;

  // Sequences.
  std::vector<SequenceItem> items;
  std::vector<std::uint32_t> order;  // items by start time
  double prev_position = 0;          // where the last step left it, in its current loop
  int current_loop = 0;
  bool laid_out = false;

  // Shakes: offsets from the start, and the time each one is reached.
  std::vector<Vec3> shake_offsets;
  std::vector<float> shake_times;
};

struct Tweens::Store {
  std::deque<TweenNode> nodes;
  std::vector<std::uint32_t> free_slots;
  std::vector<std::uint32_t> active;  // top-level nodes in creation order

  TweenNode* find(std::uint32_t index, std::uint32_t generation) {
    if (index >= nodes.size()) return nullptr;
    TweenNode& n = nodes[index];
    return n.generation == generation && n.state == NodeState::Alive ? &n : nullptr;
  }
  std::uint32_t allocate(NodeKind kind);
  // Marks a node and everything it holds as over; the slots are recycled after the update.
  void mark_dead(std::uint32_t index);
  void release(std::uint32_t index);
};

// Playing (tween_play.cpp).
class TweenPlayer {
 public:
  TweenPlayer(Context& context, Tweens::Store& store) : context_(context), store_(store) {}

  // One top-level node by dt; false once it is over (completed, killed or its target gone).
  bool advance(std::uint32_t index, float dt);
  // Jumps to the end of the last loop (the current one when looping for ever), with callbacks.
  void complete(std::uint32_t index);
  // Lays out a sequence (and those it holds) if not done yet, and returns its duration; without
  // commit only measures, leaving it open to changes.
  float layout(std::uint32_t index, bool commit = true);

 private:
  bool target_alive(const TweenNode& n) const;
  bool start_up(std::uint32_t index);
  bool seek_child(std::uint32_t index, double t);
  // Puts a node at play time t (all loops together, clamped to its full length).
  void seek(std::uint32_t index, double t);
  void apply(std::uint32_t index, float fraction, int loop);
  void apply_value(TweenNode& n, float fraction, int loop);
  void apply_shake(TweenNode& n, float fraction);
  void apply_sequence(std::uint32_t index, float fraction, int loop);
  void run_sequence(std::uint32_t index, double from, double to);
  double full_length(const TweenNode& n) const;
  bool alive(std::uint32_t index) const { return store_.nodes[index].state == NodeState::Alive; }
  void call(std::uint32_t index, std::function<void()> TweenNode::*which);

  Context& context_;
  Tweens::Store& store_;
};

}  // namespace engine
