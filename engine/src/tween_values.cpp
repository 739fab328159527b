// Making value tweens: through a getter and a setter, on a transform, and position shakes.
#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "tween_store.h"

namespace engine {
namespace {

// Every supported type travels as four floats, so a node needs no knowledge of T. Slots a type
// does not use are zero: a float 5 becomes {5, 0, 0, 0}, and unpack reads back just the leading
// slots.
Value4 pack(float v) { return {{v, 0, 0, 0}}; }
Value4 pack(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
Value4 pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
Value4 pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }

template <class T>
T unpack(const Value4& v);
template <>
float unpack<float>(const Value4& v) {
  return v.v[0];
}
template <>
Vec2 unpack<Vec2>(const Value4& v) {
  return {v.v[0], v.v[1]};
}
template <>
Vec3 unpack<Vec3>(const Value4& v) {
  return {v.v[0], v.v[1], v.v[2]};
}
template <>
Color unpack<Color>(const Value4& v) {
  return {v.v[0], v.v[1], v.v[2], v.v[3]};
}

// Counts floats by size, so T must be made of plain floats with no padding or extra members: a
// type of three floats takes 12 bytes and gives 3.
template <class T>
constexpr std::uint8_t kComponents = sizeof(T) / sizeof(float);

}  // namespace

// Shared by every value tween: the typed getter and setter are wrapped once, at creation.
template <class T>
static std::uint32_t make_value(Tweens::Store& store, std::function<T()> get, std::function<void(T)> set,
                                T end, float duration) {
  // Checked before allocate, so a refused call takes no node from the store. The caller still
  // passes the kNoNode returned here through handle().
  if (!get || !set) {
    log_error("tween: a value tween needs both a getter and a setter");
    return kNoNode;
  }
  std::uint32_t index = store.allocate(NodeKind::Value);
  TweenNode& n = store.nodes[index];
  n.components = kComponents<T>;
  // A negative duration becomes zero. NaN does too, because the comparison inside std::max fails
  // and its first argument is returned.
  n.duration = std::max(0.0f, duration);
  n.end = pack(end);
  // The getter is wrapped, not called, so no start value is read at creation; n.start and
  // n.has_from are left alone here.
  n.get = [g = std::move(get)] { return pack(g()); };
  n.set = [s = std::move(set)](const Value4& v) { s(unpack<T>(v)); };
  return index;
}

Tween Tweens::to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return handle(make_value<float>(*store_, std::move(get), std::move(set), end, duration));
}
Tween Tweens::to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return handle(make_value<Vec2>(*store_, std::move(get), std::move(set), end, duration));
}
Tween Tweens::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return handle(make_value<Vec3>(*store_, std::move(get), std::move(set), end, duration));
}
Tween Tweens::to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return handle(make_value<Color>(*store_, std::move(get), std::move(set), end, duration));
}

// Runs from a given start to a given end with no property behind it, so it fills the node itself
// instead of going through make_value, which insists on a caller's getter.
Tween Tweens::value(float from, float to, float duration, std::function<void(float)> update) {
  if (!update) {
    log_error("tween: value() needs a function to hand the value to");
    return Tween{};
  }
  std::uint32_t index = store_->allocate(NodeKind::Value);
  TweenNode& n = store_->nodes[index];
  n.duration = std::max(0.0f, duration);
  n.start = pack(from);
  n.end = pack(to);
  // Marks n.start as already known. The getter below agrees with it by returning the same
  // constant, whatever has been handed to update so far.
  n.has_from = true;
  n.get = [from] { return pack(from); };
  n.set = [u = std::move(update)](const Value4& v) { u(v.v[0]); };
  return handle(index);
}

// ---- Transform shortcuts ----

namespace {

using Get = Value4 (*)(Transform&);
using Set = void (*)(Transform&, const Value4&);

}  // namespace

// Builds the node behind the transform shortcuts. Get and Set are plain function pointers, so the
// lambdas passed in must capture nothing; the transform reaches them as an argument instead.
static std::uint32_t transform_tween(Tweens::Store& store, Transform& t, std::uint8_t components, Value4 end,
                                     float duration, Get get, Set set) {
  std::uint32_t index = store.allocate(NodeKind::Value);
  TweenNode& n = store.nodes[index];
  n.components = components;
  n.duration = std::max(0.0f, duration);
  n.end = end;
  // The owner's id is stored beside the closures because they hold a raw pointer to the transform,
  // which cannot tell whether the object still exists. They may run only while it does.
  n.target = t.game_object().id();
  Transform* tp = &t;
  n.get = [tp, get] { return get(*tp); };
  n.set = [tp, set](const Value4& v) { set(*tp, v); };
  return index;
}

// Takes store_, transform and duration from the scope of the calling method, so those parameter
// names must stay as they are. Braces do not shield commas from the preprocessor: a lambda body
// given here must not contain a comma outside parentheses.
#define TRANSFORM_TWEEN(components, end, get, set) \
  handle(transform_tween(*store_, transform, components, end, duration, get, set))

Tween Tweens::move(Transform& transform, Vec3 end, float duration) {
  return TRANSFORM_TWEEN(
      3, pack(end), [](Transform& t) { return pack(t.position()); },
      [](Transform& t, const Value4& v) { t.set_position(unpack<Vec3>(v)); });
}
Tween Tweens::move_x(Transform& transform, float end, float duration) {
  return TRANSFORM_TWEEN(
      1, pack(end), [](Transform& t) { return pack(t.position().x); },
      [](Transform& t, const Value4& v) {
        // The position is read afresh on each write and one axis replaced, so changes made to the
        // others meanwhile survive. With the transform at (2, 7, 0), a value of 5 writes (5, 7,
        // 0), and a move_y can run alongside.
        Vec3 p = t.position();
        p.x = v.v[0];
        t.set_position(p);
      });
}
Tween Tweens::move_y(Transform& transform, float end, float duration) {
  return TRANSFORM_TWEEN(
      1, pack(end), [](Transform& t) { return pack(t.position().y); },
      [](Transform& t, const Value4& v) {
        Vec3 p = t.position();
        p.y = v.v[0];
        t.set_position(p);
      });
}
Tween Tweens::local_move(Transform& transform, Vec3 end, float duration) {
  return TRANSFORM_TWEEN(
      3, pack(end), [](Transform& t) { return pack(t.local_position()); },
      [](Transform& t, const Value4& v) { t.set_local_position(unpack<Vec3>(v)); });
}
Tween Tweens::local_move_x(Transform& transform, float end, float duration) {
  return TRANSFORM_TWEEN(
      1, pack(end), [](Transform& t) { return pack(t.local_position().x); },
      [](Transform& t, const Value4& v) {
        // Same read, replace and write as in move_x, but in the parent's space, so a moving parent
        // carries the object along without disturbing the tween.
        Vec3 p = t.local_position();
        p.x = v.v[0];
        t.set_local_position(p);
      });
}
Tween Tweens::local_move_y(Transform& transform, float end, float duration) {
  return TRANSFORM_TWEEN(
      1, pack(end), [](Transform& t) { return pack(t.local_position().y); },
      [](Transform& t, const Value4& v) {
        Vec3 p = t.local_position();
        p.y = v.v[0];
        t.set_local_position(p);
      });
}
Tween Tweens::scale(Transform& transform, float end, float duration) {
  // The single factor goes to z as well, not just to the two axes that scale_x and scale_y cover.
  return scale(transform, Vec3{end, end, end}, duration);
}
Tween Tweens::scale(Transform& transform, Vec3 end, float duration) {
  return TRANSFORM_TWEEN(
      3, pack(end), [](Transform& t) { return pack(t.local_scale()); },
      [](Transform& t, const Value4& v) { t.set_local_scale(unpack<Vec3>(v)); });
}
Tween Tweens::scale_x(Transform& transform, float end, float duration) {
  return TRANSFORM_TWEEN(
      1, pack(end), [](Transform& t) { return pack(t.local_scale().x); },
      [](Transform& t, const Value4& v) {
        // Leaves y and z at their current scale, so a scale_x and a scale_y on one transform do
        // not overwrite each other.
        Vec3 s = t.local_scale();
        s.x = v.v[0];
        t.set_local_scale(s);
      });
}
Tween Tweens::scale_y(Transform& transform, float end, float duration) {
  return TRANSFORM_TWEEN(
      1, pack(end), [](Transform& t) { return pack(t.local_scale().y); },
      [](Transform& t, const Value4& v) {
        Vec3 s = t.local_scale();
        s.y = v.v[0];
        t.set_local_scale(s);
      });
}
Tween Tweens::rotate(Transform& transform, float degrees, float duration, RotateMode mode) {
  Tween tween = TRANSFORM_TWEEN(
      1, pack(degrees), [](Transform& t) { return pack(t.rotation()); },
      [](Transform& t, const Value4& v) { t.set_rotation(v.v[0]); });
  // The shared helper knows nothing of angles, so the mode is put on the node afterwards, looked
  // up by the index and generation of the new handle. The end angle itself is stored exactly as
  // given.
  if (TweenNode* n = store_->find(tween.index_, tween.generation_))
    n->shortest_angle = mode == RotateMode::Shortest;
  return tween;
}
Tween Tweens::local_rotate(Transform& transform, float degrees, float duration, RotateMode mode) {
  Tween tween = TRANSFORM_TWEEN(
      1, pack(degrees), [](Transform& t) { return pack(t.local_rotation()); },
      [](Transform& t, const Value4& v) { t.set_local_rotation(v.v[0]); });
  if (TweenNode* n = store_->find(tween.index_, tween.generation_))
    n->shortest_angle = mode == RotateMode::Shortest;
  return tween;
}

// ---- Shake ----

// The shakes are drawn at once: `vibrato` of them over the duration, each turned about half a turn from the
// previous one (give or take `randomness`), shrinking linearly when fading out while their
// legs grow longer, the last one back at the start.
Tween Tweens::shake_position(Transform& transform, float duration, Vec3 strength, int vibrato,
                             float randomness, bool snapping, bool fade_out) {
  // Clamped here as well as in the helper, because the local value also scales the shake times
  // below.
  duration = std::max(0.0f, duration);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  // The zero end value is only a filler: the path of a shake is held in shake_times and
  // shake_offsets, filled in below.
  Tween tween = TRANSFORM_TWEEN(
      3, Value4{}, [](Transform& t) { return pack(t.local_position()); },
      [](Transform& t, const Value4& v) { t.set_local_position(unpack<Vec3>(v)); });
  TweenNode& n = store_->nodes[tween.index_];
  n.kind = NodeKind::Shake;
  n.snapping = snapping;

  // Two is the least that works: one shake outward and the final return. A vibrato of zero or less
  // also ends up here, which keeps the sum below above zero.
  const int count = std::max(2, vibrato);
  n.shake_times.resize(count);
  n.shake_offsets.resize(count);
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    // With fading, four shakes get legs of 0.25, 0.5, 0.75 and 1, and running sums of 0.25, 0.75,
    // 1.5 and 2.5.
    float leg = fade_out ? static_cast<float>(i + 1) / count : 1.0f;
    sum += leg;
    n.shake_times[i] = sum;
  }
  // Rescales the running sums so that the last one falls on the duration. For the four above and a
  // duration of 1 the factor is 0.4, giving end times of 0.1, 0.3, 0.6 and 1.
  for (float& t : n.shake_times) t *= duration / sum;

  Random& random = context_->cosmetic_random();
  float angle = random.range(0.0f, 360.0f);
  for (int i = 0; i + 1 < count; ++i) {
    // The first shake keeps the random heading. After a heading of 30 degrees with randomness 20,
    // the next lies between -170 and -130.
    if (i > 0) angle = angle - 180 + random.range(-randomness, randomness);
    // Turning out of the screen plane too, for the depth axis when it has a strength.
    float tilt = random.range(-randomness, randomness) * kDegToRad;
    float a = angle * kDegToRad;
    // For four fading shakes the magnitudes are 1, 0.75 and 0.5; the fourth is the return and is
    // set after the loop.
    float magnitude = fade_out ? 1.0f - static_cast<float>(i) / count : 1.0f;
    // The direction has length 1 for any angle and tilt, so strength alone sets the reach on each
    // axis. A zero z strength removes the depth part, though the tilt still shortens x.
    Vec3 direction{std::cos(a) * std::cos(tilt), std::sin(a), -std::cos(a) * std::sin(tilt)};
    n.shake_offsets[i] = Vec3::scale(direction, strength) * magnitude;
  }
  n.shake_offsets[count - 1] = Vec3{};
  return tween;
}

Tween Tweens::shake_position(Transform& transform, float duration, float strength, int vibrato,
                             float randomness, bool snapping, bool fade_out) {
  // Depth strength is zero, so the shake stays in the plane of x and y.
  return shake_position(transform, duration, Vec3{strength, strength, 0}, vibrato, randomness, snapping,
                        fade_out);
}

#undef TRANSFORM_TWEEN

}  // namespace engine
