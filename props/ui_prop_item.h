// One icon of the ship's power-up column: the kind's picture and a ring that empties as the
// power-up runs out.
#pragma once

#include "engine/render.h"
#include "props/virus_prop_enum.h"

namespace engine {
class Sprite;
}

// A picture drawn in the playfield with a clockwise radial fill from the top.
class PropRing : public engine::SceneDrawable {
 public:
  engine::Picture picture;
  engine::Vec2 size{1, 1};
  engine::Color color{1, 1, 1, 1};
  float fill = 1;

  void draw(engine::Painter& painter) override;
};

class UIPropItem : public engine::Component {
 public:
  engine::Sprite* icon = nullptr;
  PropRing* ring = nullptr;

  void SetKind(VirusPropEnum kind);
  void SetFill(float fill);
  VirusPropEnum Kind() const { return kind_; }
  float Fill() const;

 private:
  VirusPropEnum kind_ = VirusPropEnum::Active;
};
