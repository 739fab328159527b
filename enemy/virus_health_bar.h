// The health number on a virus: sized at birth by its number of characters, rewritten on every
// change of health (rounded up, so a sliver of health still reads 1).
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class WorldText;
}

namespace splitfire {

class VirusHealthBar : public engine::Component {
 public:
  engine::WorldText* _healthText = nullptr;  // on a child object, scaled by Initi; found when unset

  void Initi(const std::string& value);
  void SetValue(float value);

  const std::string& Text() const;
  // Scale of the number for a text of `length` characters; 0 leaves the scale as it is.
  static float ScaleForLength(std::size_t length);

 private:
  engine::WorldText* TextComponent();
  std::string shown_;  // kept here too, so the number is known without a text component
};

}  // namespace splitfire
