// The boss's picture: twice the detail of a virus under a crown of large spikes, in one of
// two looks picked once per boss, in the colour it flashes.
#pragma once

#include <string>

#include "enemy/virus_sprite.h"

namespace splitfire {

class BossVirusSprite : public BaseVirusSprite {
 public:
  int rad = 0;  // 0 … 99, drawn when first active: above 50 the first look, else the second

  void Initi(int level) override;
  int Look() const { return rad > 50 ? 0 : 1; }

  // Registered on first use, like the kinds' pictures.
  static std::string PictureName(int look, int level, engine::Context& context);

 protected:
  void on_create() override;
};

}  // namespace splitfire
