// Game time (scaled, stops at time scale 0) and real time (unscaled), one frame at a time.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

class Time {
 public:
  // During a physics step delta() is the fixed step, as the physics-step calls expect.
  float delta() const { return in_physics_step_ ? fixed_delta_ : delta_; }
  float unscaled_delta() const { return unscaled_delta_; }
  double time() const { return time_; }
  double unscaled_time() const { return unscaled_time_; }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = std::max(0.0f, scale); }
  std::uint64_t frame_count() const { return frame_count_; }
  float fixed_delta() const { return fixed_delta_; }
  float max_delta() const { return max_delta_; }
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
  bool in_physics_step() const { return in_physics_step_; }

  // The context's frame loop drives these.
  void begin_frame(double real_seconds) {
    unscaled_delta_ = static_cast<float>(std::clamp(real_seconds, 0.0, static_cast<double>(max_delta_)));
    delta_ = unscaled_delta_ * time_scale_;
    time_ += delta_;
    unscaled_time_ += unscaled_delta_;
    ++frame_count_;
  }
  void set_in_physics_step(bool in_step) { in_physics_step_ = in_step; }

 private:
  float delta_ = 0;
  float unscaled_delta_ = 0;
  double time_ = 0;
  double unscaled_time_ = 0;
  float time_scale_ = 1;
  std::uint64_t frame_count_ = 0;
  float fixed_delta_ = 1.0f / 50.0f;
  float max_delta_ = 1.0f / 10.0f;
  int target_frame_rate_ = 60;
  bool in_physics_step_ = false;
};

}  // namespace engine
