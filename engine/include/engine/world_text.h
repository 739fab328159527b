// Text in the playfield (health numbers): bold white with a dark outline by default,
// centred on its object.
#pragma once

#include <string>

#include "engine/render.h"

namespace engine {

class WorldText : public SceneDrawable {
 public:
  std::string text;
  TextStyle style{56, true, 5, Color::hex(0x10142E), 1.0f};  // sizes in reference pixels
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  Vec2 box{6, 2};  // world units the text is aligned in

  WorldText() = default;
  explicit WorldText(std::string t) : text(std::move(t)) {}
  void draw(Painter& painter) override;
};

}  // namespace engine
