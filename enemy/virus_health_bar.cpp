/*
 * Writes a virus's health as text. Initi sets both scale and text, SetValue only the text, so a
 * number that loses digits keeps its birth size: born as "1000" at 1.2, it is still 1.2 at "9".
 */
#include "enemy/virus_health_bar.h"

#include <cmath>

#include "enemy/virus_tool.h"
#include "engine/object.h"
#include "engine/world_text.h"

namespace splitfire {

engine::WorldText* VirusHealthBar::TextComponent() {
  if (!_healthText) _healthText = game_object().get_component_in_children<engine::WorldText>(true);
  return _healthText;
}

// Longer numbers get smaller to fit the body. Empty texts and those over six characters give 0,
// which Initi takes as no change.
float VirusHealthBar::ScaleForLength(std::size_t length) {
  switch (length) {
    case 1:
      return 2.0f;
    case 2:
      return 1.6f;
    case 3:
      return 1.4f;
    case 4:
      return 1.2f;
    case 5:
      return 1.0f;
    case 6:
      return 0.85f;
    default:
      return 0;
  }
}

void VirusHealthBar::Initi(const std::string& value) {
  if (TextComponent()) {
    const float s = ScaleForLength(value.size());
    if (s > 0) _healthText->game_object().transform().set_local_scale({s, s, 1});
  }
  shown_ = value;
  if (_healthText) _healthText->text = value;
}

void VirusHealthBar::SetValue(float value) {
  // 0.2 becomes 1 and 12.0 stays 12; only a value of 0 or less stops reading as at least 1.
  shown_ = VirusTool::GetStrByIntger(static_cast<std::int64_t>(std::ceil(value)));
  if (TextComponent()) _healthText->text = shown_;
}

const std::string& VirusHealthBar::Text() const { return shown_; }

}  // namespace splitfire
