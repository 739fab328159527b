/*
 * Maps progress from 0 to 1 onto easing curves and gives each curve a printable name.
 * evaluate_ease pins both ends, then computes the chosen curve, with bounce and elastic shapes
 * taken from shared helpers. In-and-out forms squeeze one curve into each half of the range.
 */
#include "engine/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// The in-and-out form halves its curve's height, so a larger constant is needed to keep the dip at
// about 0.1, the same as InBack has with kBack.
constexpr float kBackInOut = kBack * 1.525f;
// Penner's elastic with amplitude 1: the period is 0.3 (0.45 in and out), the phase a quarter of it.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float out_bounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  // Four parabolas that meet at 1. The first reaches it at t = 1/2.75, since n equals d squared;
  // the later ones dip to 0.75, 0.9375 and 0.984375 before returning to 1.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// sin((t - s) * 2pi / p) with the phase s = p / 4 that amplitude 1 gives.
float elastic_wave(float t, float period) { return std::sin((t - period / 4) * 2 * kPiF / period); }

}  // namespace

float evaluate_ease(Ease ease, float t) {
  // Makes the ends exact, which the elastic formulas alone would miss slightly. Between the ends,
  // back and elastic curves can leave the 0 to 1 range.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2 * t * t;
      // u runs from 1 down to 0 over the second half, mirroring the first. At t = 0.75, u is 0.5
      // and the result 0.875, against 0.125 at t = 0.25.
      float u = 2 - 2 * t;
      return 1 - u * u / 2;
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 - 2 * t;
      return 1 - u * u * u / 2;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      // Subtracted, unlike OutCubic, because an even power loses the negative sign of u.
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = 2 - 2 * t;
      return 1 - u * u * u * u / 2;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine:
      return std::sin(t * kPiF / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPiF * t)) / 2;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce:
      // The "in" bounce is the "out" bounce reversed in both time and value.
      return 1 - out_bounce(1 - t);
    case Ease::OutBounce:
      return out_bounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return (1 - out_bounce(1 - 2 * t)) / 2;
      return (1 + out_bounce(2 * t - 1)) / 2;
    case Ease::InElastic: {
      float u = t - 1;
      return -std::exp2(10 * u) * elastic_wave(u, kElasticPeriod);
    }
    case Ease::OutElastic:
      return std::exp2(-10 * t) * elastic_wave(t, kElasticPeriod) + 1;
    case Ease::InOutElastic: {
      float u = 2 * t - 1;
      if (u < 0) return -std::exp2(10 * u) * elastic_wave(u, kElasticInOutPeriod) / 2;
      // At the midpoint u is 0 and the wave is -1, so this gives -0.5 + 1 = 0.5, where the first
      // half also ends.
      return std::exp2(-10 * u) * elastic_wave(u, kElasticInOutPeriod) / 2 + 1;
    }
  }
  // Reached for a value outside the enum, which is treated as linear.
  return t;
}

const char* ease_name(Ease ease) {
  // Indexed by the enum's value, so the order must match Ease.
  static constexpr const char* kNames[kEaseCount] = {
      "Linear",      "InQuad",    "OutQuad",    "InOutQuad",   "InCubic",  "OutCubic",
      "InOutCubic",  "InQuart",   "OutQuart",   "InOutQuart",  "InSine",   "OutSine",
      "InOutSine",   "InBack",    "OutBack",    "InOutBack",   "InBounce", "OutBounce",
      "InOutBounce", "InElastic", "OutElastic", "InOutElastic"};
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine
