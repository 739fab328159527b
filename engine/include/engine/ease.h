// Easing curves: the usual Penner set, mapping progress 0..1 to eased progress.
// Every curve passes through (0, 0) and (1, 1); Back and Elastic overshoot in between.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

// t outside 0..1 is clamped.
float evaluate_ease(Ease ease, float t);

const char* ease_name(Ease ease);

}  // namespace engine
