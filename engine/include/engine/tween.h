// Tweens and sequences. (Being filled in: the context relies only on the constructor and update().)
#pragma once

namespace engine {

class Context;

class Tweens {
 public:
  explicit Tweens(Context& context);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Advances every tween: game-time ones by dt, real-time ones by real_dt.
  void update(float dt, float real_dt);

 private:
  Context* context_;
};

}  // namespace engine
