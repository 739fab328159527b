// Playing tweens: delays, start-up, loops, and the timeline of sequences.
//
// Every callback may make, kill or complete tweens, this one included. Slots are never recycled
// during an update, so after a callback the code only re-checks that its node is still alive.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/context.h"
#include "engine/scene.h"
#include "tween_store.h"

namespace engine {
namespace {

// More loops than this in one step (a tiny sequence looping for ever) skip their callbacks.
constexpr int kMaxLoopsPerStep = 1000;

}  // namespace

bool TweenPlayer::target_alive(const TweenNode& n) const {
  return n.target == 0 || context_.scene().find(n.target) != nullptr;
}

void TweenPlayer::call(std::uint32_t index, std::function<void()> TweenNode::*which) {
  // Moved out while it runs, so that a callback that replaces itself does not destroy the
  // function being executed; moving a std::function never allocates.
  std::function<void()> f = std::move(store_.nodes[index].*which);
  store_.nodes[index].*which = nullptr;
  if (!f) return;
  f();
  auto& slot = store_.nodes[index].*which;
  if (!slot) slot = std::move(f);
}

double TweenPlayer::full_length(const TweenNode& n) const {
  if (n.loops < 0) return INFINITY;
  return static_cast<double>(n.duration) * n.loops;
}

bool TweenPlayer::advance(std::uint32_t index, float dt) {
  TweenNode& n = store_.nodes[index];
  if (!target_alive(n)) {
    store_.mark_dead(index);
    return false;
  }
  if (n.paused) return true;
  if (!n.started) {
    if (n.delay_elapsed < n.delay) {
      n.delay_elapsed += dt;
      if (n.delay_elapsed < n.delay) return true;
      dt = n.delay_elapsed - n.delay;
      n.delay_elapsed = n.delay;
    }
    if (!start_up(index)) return false;
  }
  n.elapsed += dt;
  seek(index, n.elapsed);
  if (!alive(index)) return false;
  if (n.loops >= 0 && n.elapsed >= full_length(n)) {
    store_.mark_dead(index);
    call(index, &TweenNode::on_complete);
    return false;
  }
  return true;
}

void TweenPlayer::complete(std::uint32_t index) {
  TweenNode& n = store_.nodes[index];
  if (!target_alive(n)) {
    store_.mark_dead(index);
    return;
  }
  if (!n.started) {
    n.delay_elapsed = n.delay;
    if (!start_up(index)) return;
  }
  if (n.loops < 0) {
    // Looping for ever: the current loop becomes the last one.
    int current = n.duration > 0 ? static_cast<int>(std::floor(n.elapsed / n.duration)) : 0;
    n.loops = current + 1;
  }
  n.elapsed = full_length(n);
  seek(index, n.elapsed);
  if (!alive(index)) return;
  store_.mark_dead(index);
  call(index, &TweenNode::on_complete);
}

bool TweenPlayer::start_up(std::uint32_t index) {
  TweenNode& n = store_.nodes[index];
  n.started = true;
  switch (n.kind) {
    case NodeKind::Value:
      if (!n.has_from) n.start = n.get();
      for (int i = 0; i < 4; ++i) {
        if (n.relative) n.end.v[i] += n.start.v[i];
      }
      if (n.shortest_angle && !n.relative) {
        // Moves the start by whole turns, so the end value itself is reached exactly.
        n.start.v[0] = n.end.v[0] - std::remainder(n.end.v[0] - n.start.v[0], 360.0f);
      }
      for (int i = 0; i < 4; ++i) n.change.v[i] = n.end.v[i] - n.start.v[i];
      break;
    case NodeKind::Shake:
      n.start = n.get();
      break;
    case NodeKind::Sequence:
      layout(index);
      n.prev_position = 0;
      n.current_loop = 0;
      break;
    case NodeKind::Empty:
      break;
  }
  call(index, &TweenNode::on_start);
  return alive(index);
}

void TweenPlayer::seek(std::uint32_t index, double t) {
  TweenNode& n = store_.nodes[index];
  if (n.loops >= 0) t = std::min(t, full_length(n));
  int loop = 0;
  float fraction = 1;
  if (n.duration > 0) {
    double q = t / n.duration;
    double whole = std::floor(q);
    loop = static_cast<int>(whole);
    fraction = static_cast<float>(q - whole);
    if (n.loops >= 0 && loop >= n.loops) {
      loop = n.loops - 1;
      fraction = 1;
    }
  } else if (n.loops > 0) {
    loop = n.loops - 1;
  }
  apply(index, fraction, loop);
  if (alive(index)) call(index, &TweenNode::on_update);
}

bool TweenPlayer::seek_child(std::uint32_t index, double t) {
  TweenNode& n = store_.nodes[index];
  if (n.state != NodeState::Alive) return false;
  if (!target_alive(n)) {
    // Its object is gone: it is left out of the rest of the sequence, silently.
    n.state = NodeState::Dead;
    return false;
  }
  if (!n.started && !start_up(index)) return false;
  seek(index, t);
  return alive(index);
}

void TweenPlayer::apply(std::uint32_t index, float fraction, int loop) {
  TweenNode& n = store_.nodes[index];
  if (n.kind == NodeKind::Sequence) {
    apply_sequence(index, fraction, loop);
    return;
  }
  bool backward = n.loop_type == LoopType::Yoyo && (loop % 2) == 1;
  float f = backward ? 1 - fraction : fraction;
  if (n.kind == NodeKind::Value) apply_value(n, f, loop);
  if (n.kind == NodeKind::Shake) apply_shake(n, f);
}

void TweenPlayer::apply_value(TweenNode& n, float f, int loop) {
  Value4 out;
  if (n.loop_type == LoopType::Incremental) {
    float e = evaluate_ease(n.ease, f) + static_cast<float>(loop);
    for (int i = 0; i < 4; ++i) out.v[i] = n.start.v[i] + n.change.v[i] * e;
  } else if (f >= 1) {
    out = n.end;  // exact, whatever the rounding of start + change
  } else if (f <= 0) {
    out = n.start;
  } else {
    float e = evaluate_ease(n.ease, f);
    for (int i = 0; i < 4; ++i) out.v[i] = n.start.v[i] + n.change.v[i] * e;
  }
  if (n.snapping)
    for (float& v : out.v) v = std::round(v);
  n.set(out);
}

void TweenPlayer::apply_shake(TweenNode& n, float f) {
  Value4 out = n.start;
  if (f < 1 && !n.shake_times.empty()) {
    float t = f * n.duration;
    std::size_t i = 0;
    while (i + 1 < n.shake_times.size() && n.shake_times[i] < t) ++i;
    float begin = i > 0 ? n.shake_times[i - 1] : 0;
    Vec3 from = i > 0 ? n.shake_offsets[i - 1] : Vec3{};
    float span = n.shake_times[i] - begin;
    float local = span > 0 ? std::clamp((t - begin) / span, 0.0f, 1.0f) : 1;
    Vec3 offset = Vec3::lerp(from, n.shake_offsets[i], evaluate_ease(n.ease, local));
    out.v[0] += offset.x;
    out.v[1] += offset.y;
    out.v[2] += offset.z;
    if (n.snapping)
      for (float& v : out.v) v = std::round(v);
  }
  n.set(out);
}

// Loop changes first finish the loop being left (running its remaining callbacks), then either
// turn round (yoyo) or rewind what the sequence holds to its start (restart).
void TweenPlayer::apply_sequence(std::uint32_t index, float fraction, int loop) {
  TweenNode& s = store_.nodes[index];
  const bool yoyo = s.loop_type == LoopType::Yoyo;
  const double d = s.duration;
  if (loop - s.current_loop > kMaxLoopsPerStep) s.current_loop = loop - 1;
  while (s.current_loop < loop) {
    bool backward = yoyo && (s.current_loop % 2) == 1;
    run_sequence(index, s.prev_position, backward ? 0 : d);
    if (!alive(index)) return;
    ++s.current_loop;
    if (yoyo) {
      s.prev_position = backward ? 0 : d;
      continue;
    }
    for (auto k = s.order.rbegin(); k != s.order.rend(); ++k) {
      SequenceItem& item = s.items[*k];
      item.done = false;
      if (item.node != kNoNode && store_.nodes[item.node].started) {
        seek_child(item.node, 0);
        if (!alive(index)) return;
      }
    }
    s.prev_position = 0;
  }
  bool backward = yoyo && (loop % 2) == 1;
  float f = backward ? 1 - fraction : fraction;
  double position = f >= 1 ? d : std::clamp(evaluate_ease(s.ease, f), 0.0f, 1.0f) * d;
  run_sequence(index, s.prev_position, position);
  if (alive(index)) s.prev_position = position;
}

// Forward, each callback runs once per loop and each held tween plays from its start to its
// end (the `done` flags remember what is behind); backward (yoyo), the same in reverse.
void TweenPlayer::run_sequence(std::uint32_t index, double from, double to) {
  TweenNode& s = store_.nodes[index];
  if (to >= from) {
    for (std::uint32_t k : s.order) {
      SequenceItem& item = s.items[k];
      if (item.start > to) break;
      if (item.done) continue;
      if (item.node == kNoNode) {
        item.done = true;
        if (item.call) item.call();
      } else if (seek_child(item.node, std::min(to, static_cast<double>(item.end)) - item.start) &&
                 to >= item.end) {
        item.done = true;
        call(item.node, &TweenNode::on_complete);
      }
      if (!alive(index)) return;
    }
    return;
  }
  // A callback at a turning point runs once, on the forward side.
  for (auto k = s.order.rbegin(); k != s.order.rend(); ++k) {
    SequenceItem& item = s.items[*k];
    if (to < item.end || to <= item.start) item.done = false;
    if (item.start >= from) continue;
    if (item.node == kNoNode) {
      if (to < item.start && item.call) item.call();
    } else if (to < item.end && store_.nodes[item.node].started) {
      seek_child(item.node, std::max(to - item.start, 0.0));
    }
    if (!alive(index)) return;
  }
}

float TweenPlayer::layout(std::uint32_t index, bool commit) {
  TweenNode& s = store_.nodes[index];
  if (s.laid_out) return s.duration;
  if (commit) s.laid_out = true;
  double duration = 0, last = 0;
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    SequenceItem& item = s.items[i];
    double at = 0;
    switch (item.op) {
      case SequenceOp::Interval:
        last = duration;
        duration += item.param;
        item.start = item.end = static_cast<float>(last);
        continue;
      case SequenceOp::PrependInterval:
        for (std::size_t j = 0; j < i; ++j) {
          s.items[j].start += item.param;
          s.items[j].end += item.param;
        }
        duration += item.param;
        last = 0;
        item.start = item.end = 0;
        continue;
      case SequenceOp::Callback:
        at = duration;
        break;
      case SequenceOp::InsertCallback:
        at = item.param;
        break;
      case SequenceOp::Append:
        at = duration;
        break;
      case SequenceOp::Join:
        at = last;
        break;
      case SequenceOp::Insert:
        at = item.param;
        break;
    }
    double length = 0;
    if (item.node != kNoNode) {
      TweenNode& child = store_.nodes[item.node];
      // Inside a sequence a tween's delay is a gap before it, and looping for ever is once.
      at += child.delay;
      int loops = std::max(child.loops, 1);
      if (commit) {
        child.delay = child.delay_elapsed = 0;
        child.loops = loops;
      }
      float one = child.kind == NodeKind::Sequence ? layout(item.node, commit) : child.duration;
      length = static_cast<double>(one) * loops;
    }
    last = at;
    item.start = static_cast<float>(at);
    item.end = static_cast<float>(at + length);
    duration = std::max(duration, at + length);
  }
  if (!commit) return static_cast<float>(duration);
  // Intervals hold nothing and need no place in the play order.
  s.order.clear();
  for (std::uint32_t i = 0; i < s.items.size(); ++i) {
    SequenceOp op = s.items[i].op;
    if (op != SequenceOp::Interval && op != SequenceOp::PrependInterval) s.order.push_back(i);
  }
  std::stable_sort(s.order.begin(), s.order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return s.items[a].start < s.items[b].start; });
  s.duration = static_cast<float>(duration);
  return s.duration;
}

}  // namespace engine
