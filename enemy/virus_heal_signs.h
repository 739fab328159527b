// Green plus signs rising on a virus while anything heals it, one set however many healers:
// each healer starts and stops its own share, and the signs go once the last one stops.
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"

namespace engine {
class Sprite;
}

namespace splitfire {

class ICure;

class VirusHealSigns : public engine::Component {
 public:
  static constexpr int kSigns = 3;
  std::array<engine::Sprite*, kSigns> _signs{};

  void Start(ICure* healer);
  void Stop(ICure* healer);
  bool Showing() const { return !healers_.empty(); }

  // The signs of a virus, if it has any.
  static void Start(engine::GameObject& virus, ICure* healer);
  static void Stop(engine::GameObject& virus, ICure* healer);
  // Adds the signs (hidden) to a virus template.
  static VirusHealSigns& Build(engine::GameObject& root);

 protected:
  void on_enable() override;
  void on_frame() override;

 private:
  void Show(bool shown);
  std::vector<ICure*> healers_;
  float time_ = 0;
};

}  // namespace splitfire
