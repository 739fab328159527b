// The column of active power-up icons over the ship: nine slots, the lowest free one taken
// by a new icon, an icon refilled instead of doubled when its power-up is picked up again.
#pragma once

#include <map>

#include "engine/component.h"
#include "props/virus_prop_enum.h"

namespace engine {
class GameObject;
}

class UIVirusPlayerView : public engine::Component {
 public:
  static constexpr int kSlots = 9;

  float _offset = 0.85f;  // world units between icons
  std::map<VirusPropEnum, engine::GameObject*> _cacheObjects;
  std::map<int, bool> _cacheBools;  // slot -> busy
  std::map<VirusPropEnum, int> _propDictionary;

  void AddPropItem(VirusPropEnum propEnum);
  void RemovePropItem(VirusPropEnum propEnum);
  void UpdatePropItem(VirusPropEnum propEnum, float curTime, float totalTime);

 protected:
  void on_create() override;

 private:
  int FreeSlot() const;
  static void SetFill(engine::GameObject& icon, float fill);
};
