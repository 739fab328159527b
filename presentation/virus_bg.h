// The fixed backdrop behind the playfield: one picture of a short list, shown on this
// object's sprite.
#pragma once

#include <vector>

#include "engine/picture.h"
#include "foundation/mono.h"

namespace engine {
class Sprite;
}

class VirusBg final : public Mono {
 public:
  explicit VirusBg(std::vector<engine::Picture> bgSprites = {}) : _bgSprites(std::move(bgSprites)) {}

  std::vector<engine::Picture> _bgSprites;
  engine::Sprite* _spriteRenderer = nullptr;
  int _count = 0;

  // Shows picture `index`; an index outside the list is refused with a warning.
  void Initi(int index);

 protected:
  void on_create() override;
  void on_start() override;
};
