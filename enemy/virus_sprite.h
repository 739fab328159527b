// The picture of a virus: the art kit's creature in the colour of its colour level, with a
// silhouette per kind. Pictures are registered once per kind and colour and baked lazily by
// the renderer, so a virus that changes colour only swaps the picture's name.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace engine {
class Sprite;
}

namespace splitfire {

class BaseVirusSprite : public engine::Component {
 public:
  std::string kindName = "NormalVirus";  // per template: picks the silhouette
  float bodyRadius = 0.5f;               // world units at scale 1 (the move's radius)
  engine::Sprite* _sprite = nullptr;     // found on the object when not set
  engine::Sprite* _ring = nullptr;       // the breathing ring, recoloured with the body

  // Draws the virus in the colour of `level` (0 toughest … 8 weakest).
  virtual void Initi(int level);
  int Level() const { return level_; }

  // Body colour of a colour level, out-of-range levels clamped.
  static engine::Color ColorOf(int level);
  // Name of the picture of a kind in a colour, registered on first use.
  static std::string PictureName(const std::string& kindName, int level, engine::Context& context);
  static std::string RingPicture(int level, engine::Context& context);

 protected:
  void on_create() override;
  // Shows `picture` at the body's size.
  void Show(const std::string& picture, int level);

 private:
  int level_ = 8;
};

// Drawing order of a virus: its picture, and its health number just above it.
struct VirusSpriteSetter {
  static void Set(engine::GameObject& virus, int order);
};

}  // namespace splitfire
