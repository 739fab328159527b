// Simple bursts: particles fly out from the object's position, slow down, shrink and fade.
// Cosmetic randomness only, so bursts never disturb the gameplay generator.
#pragma once

#include <vector>

#include "engine/render.h"

namespace engine {

class ParticleBurst : public SceneDrawable {
 public:
  Picture picture{"spot"};
  int count = 16;
  float speed = 4;            // world units per second
  float speed_spread = 0.5f;  // speeds vary by this fraction either way
  float life = 0.5f;          // seconds
  float life_spread = 0.3f;
  float size = 0.35f, end_size = 0.05f;  // world units
  Color color{1, 1, 1, 1};
  Color end_color{1, 1, 1, 0};
  float drag = 2.5f;       // per second
  float gravity = 0;       // world units per second squared, downwards
  float spread_deg = 360;  // around `direction_deg` (0 = up)
  float direction_deg = 0;
  bool play_on_enable = true;  // on the first frame after each enabling
  bool real_time = false;      // runs while the game is paused

  void play();
  bool playing() const { return !particles_.empty(); }
  std::size_t live_count() const { return particles_.size(); }
  void draw(Painter& painter) override;

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life, spin;
  };
  std::vector<Particle> particles_;
  bool pending_ = false;
};

}  // namespace engine
