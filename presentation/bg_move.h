// The scrolling playfield background: two copies of one pattern that rise steadily, each
// jumping back to the restart point once it passes its restart height. The step is per frame,
// so it goes on while the game is slowed or paused, and its speed follows the frame rate.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/picture.h"
#include "foundation/mono.h"

namespace engine {
class Sprite;
}

class BgMove final : public Mono {
 public:
  static inline BgMove* instance = nullptr;

  std::vector<engine::Picture> beijingList;
  engine::Sprite* beij1 = nullptr;
  engine::Sprite* beij2 = nullptr;
  engine::Vec3 chushizuobiao1{};
  float mubiao1 = 0;
  float mubiao2 = 0;
  float speed = 0.1f;  // world units per frame

  // A new background between levels: a random one of the list, on both copies.
  void setRandBg();

 protected:
  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  void Show(const engine::Picture& picture);
  void Step(engine::Sprite* copy, float mubiao);
};
