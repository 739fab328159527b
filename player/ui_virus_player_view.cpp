/*
 * Keeps three maps in step for the icon column: kind to icon, kind to slot and slot to busy.
 * AddPropItem fills all three, RemovePropItem undoes them, and UpdatePropItem only changes a fill.
 * Icons are borrowed from PropPools and handed back there.
 */
#include "player/ui_virus_player_view.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "foundation/named_pools.h"
#include "props/prop_templates.h"
#include "props/ui_prop_item.h"

void UIVirusPlayerView::on_create() {
  // FreeSlot walks this map, so a slot not entered here would never be offered.
  for (int slot = 0; slot < kSlots; ++slot) _cacheBools[slot] = false;
}

void UIVirusPlayerView::SetFill(engine::GameObject& icon, float fill) {
  if (auto* item = icon.get_component<UIPropItem>()) item->SetFill(fill);
}

// With every slot busy the new icon shares slot 0.
int UIVirusPlayerView::FreeSlot() const {
  for (const auto& [slot, busy] : _cacheBools)
    if (!busy) return slot;
  return 0;
}

void UIVirusPlayerView::AddPropItem(VirusPropEnum propEnum) {
  if (auto found = _cacheObjects.find(propEnum); found != _cacheObjects.end()) {
    SetFill(*found->second, 1);
    return;
  }
  engine::GameObject* icon = PropPools::Instance().Spawn(kPropIconTemplate);
  if (!icon) return;
  if (auto* item = icon->get_component<UIPropItem>()) item->SetKind(propEnum);
  const int slot = FreeSlot();
  icon->set_parent(&game_object(), false);
  // Measured from the column, which is already the parent: slot 2 sits 1.7 up.
  icon->transform().set_local_position({0, _offset * static_cast<float>(slot), 0});
  SetFill(*icon, 1);
  _cacheBools[slot] = true;
  _propDictionary[propEnum] = slot;
  _cacheObjects[propEnum] = icon;
}

void UIVirusPlayerView::RemovePropItem(VirusPropEnum propEnum) {
  if (auto slot = _propDictionary.find(propEnum); slot != _propDictionary.end()) {
    // The other icons stay where they are; the gap waits for the next new kind.
    _cacheBools[slot->second] = false;
    _propDictionary.erase(slot);
  }
  auto found = _cacheObjects.find(propEnum);
  if (found == _cacheObjects.end()) return;
  engine::GameObject* icon = found->second;
  _cacheObjects.erase(found);
  PropPools::Instance().DeSpawn(icon);
}

void UIVirusPlayerView::UpdatePropItem(VirusPropEnum propEnum, float curTime, float totalTime) {
  auto found = _cacheObjects.find(propEnum);
  if (found == _cacheObjects.end()) return;
  const float fraction = curTime / totalTime;
  // A totalTime of 0 gives infinity or NaN, which fails this test and leaves the fill alone.
  if (fraction >= 0 && fraction <= 1) SetFill(*found->second, fraction);
}
