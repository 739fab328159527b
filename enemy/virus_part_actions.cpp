/*
 * Each step wraps a clock into one period and turns it into a cosine-eased factor that places or
 * scales the part, so both motions repeat without a jump.
 */
#include "enemy/virus_part_actions.h"

#include <cmath>

#include "engine/object.h"

namespace splitfire {

void VirusPingPongAction::Initi(engine::Vec3 from, engine::Vec3 to, float duration) {
  from_ = from;
  to_ = to;
  // OnUpdate divides by the duration, so zero or less becomes 1.
  duration_ = duration > 0 ? duration : 1;
  time_ = 0;
  transform().set_local_position(from_);
}

void VirusPingPongAction::OnUpdate(float dt) {
  time_ = std::fmod(time_ + dt, 2 * duration_);
  const float leg = time_ < duration_ ? time_ / duration_ : 2 - time_ / duration_;
  const float k = 0.5f - 0.5f * std::cos(leg * engine::kPi);
  transform().set_local_position({from_.x + (to_.x - from_.x) * k, from_.y + (to_.y - from_.y) * k, 0});
}

void VirusStretchAction::OnUpdate(float dt) {
  time_ = std::fmod(time_ + dt, period);
  const float k = 0.5f - 0.5f * std::cos((time_ / period + phase) * 2 * engine::kPi);
  // At k = 1 the default gives s = 1.35 and a width of about 0.86.
  const float s = 1 + (maxStretch - 1) * k;
  // Longer along its own x (it points outward), a little thinner across.
  transform().set_local_scale({s, 1 / std::sqrt(s), 1});
}

}  // namespace splitfire
