#include "player/ui_virus_player_view.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "player/standins.h"

void UIVirusPlayerView::on_create() {
  for (int slot = 0; slot < kSlots; ++slot) _cacheBools[slot] = false;
}

// With every slot busy the new icon shares slot 0.
int UIVirusPlayerView::FreeSlot() const {
  for (const auto& [slot, busy] : _cacheBools)
    if (!busy) return slot;
  return 0;
}

void UIVirusPlayerView::AddPropItem(VirusPropEnum propEnum) {
  if (auto found = _cacheObjects.find(propEnum); found != _cacheObjects.end()) {
    PlayerStandIns::Call(PlayerStandIns::SetPropIconFill, *found->second, 1.0f);
    return;
  }
  engine::GameObject* icon = PlayerStandIns::SpawnPropIcon ? PlayerStandIns::SpawnPropIcon(propEnum)
                                                           : &game_object().scene().create("PropItem");
  if (!icon) return;
  const int slot = FreeSlot();
  icon->set_parent(&game_object(), false);
  icon->transform().set_local_position({0, _offset * static_cast<float>(slot), 0});
  PlayerStandIns::Call(PlayerStandIns::SetPropIconFill, *icon, 1.0f);
  _cacheBools[slot] = true;
  _propDictionary[propEnum] = slot;
  _cacheObjects[propEnum] = icon;
}

void UIVirusPlayerView::RemovePropItem(VirusPropEnum propEnum) {
  if (auto slot = _propDictionary.find(propEnum); slot != _propDictionary.end()) {
    _cacheBools[slot->second] = false;
    _propDictionary.erase(slot);
  }
  auto found = _cacheObjects.find(propEnum);
  if (found == _cacheObjects.end()) return;
  engine::GameObject* icon = found->second;
  _cacheObjects.erase(found);
  if (PlayerStandIns::DespawnPropIcon)
    PlayerStandIns::DespawnPropIcon(*icon);
  else
    icon->scene().destroy(*icon);
}

void UIVirusPlayerView::UpdatePropItem(VirusPropEnum propEnum, float curTime, float totalTime) {
  auto found = _cacheObjects.find(propEnum);
  if (found == _cacheObjects.end()) return;
  const float fraction = curTime / totalTime;
  if (fraction >= 0 && fraction <= 1)
    PlayerStandIns::Call(PlayerStandIns::SetPropIconFill, *found->second, fraction);
}
