/*
 * Sells one weapon slot for diamonds. SetSlot stores the slot and its price, OpenLayer writes them
 * into the window, and queren charges the player, unlocks the slot and saves. SetSlot has to come
 * before OpenLayer, or the window shows the previous weapon. Afterwards the weapon panel and the
 * balances are refreshed from the changed record.
 */
#include "meta/jiaoyi_chuang_manager.h"

#include <cmath>
#include <string>

#include "engine/ui_elements.h"
#include "i18n/read_text_config.h"
#include "meta/fuwuqi_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/error_manager.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "ui/ui_kit.h"
#include "ui/weapon_pictures.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

// Uses the fallback both when no text table is loaded and when the table lacks the key.
std::string Text(const std::string& key, const std::string& fallback) {
  if (auto* t = ReadTextConfig::_instance; t && t->HasText("UI", key)) return t->GetText("UI", key);
  return fallback;
}

}  // namespace

void JiaoyiChuangManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void JiaoyiChuangManager::SetSlot(int slot) {
  const auto& list = Record().fuwuqiList;
  // A slot outside the list leaves the earlier slot and price in place.
  if (slot < 0 || slot >= static_cast<int>(list.size())) return;
  fuwuqi = slot;
  // Prices are whole diamonds; the saved double only ever holds whole numbers.
  jiageZ = static_cast<int>(std::lround(list[static_cast<std::size_t>(slot)].jiage));
}

void JiaoyiChuangManager::OpenLayer(std::function<void()> action) {
  if (jiage) jiage->text = std::to_string(jiageZ);
  // The fallback is empty, so a weapon missing from the table shows no name instead of its key.
  if (mingzi) mingzi->text = Text("Weapon" + std::to_string(fuwuqi), "");
  if (tubiao) tubiao->picture = engine::Picture(weapon_pictures::Icon(fuwuqi));
  UIBase::OpenLayer(std::move(action));
}

void JiaoyiChuangManager::quxiao() {
  ui_kit::PlayClick();
  CloseLayer();
}

bool JiaoyiChuangManager::queren() {
  ui_kit::PlayClick();
  PlayerSave& record = Record();
  // Owning exactly the price is enough: 50 diamonds buy a weapon priced 50 and leave 0.
  if (record.zhuanshi < jiageZ) {
    if (ErrorManager::instance) ErrorManager::instance->genterError(Text("NotEnoughDiamonds", "钻石不足"));
    return false;
  }
  // Checked before the charge, so a slot that does not exist costs nothing. This also returns
  // false, but without a tip.
  if (fuwuqi < 0 || fuwuqi >= static_cast<int>(record.fuwuqiList.size())) return false;
  record.zhuanshi -= jiageZ;
  record.fuwuqiList[static_cast<std::size_t>(fuwuqi)].isjiesuo = true;
  // One write for both changes: a crash between two writes must not take the diamonds and
  // leave the weapon locked.
  PlayerDataManager::Instance().SaveData();
  if (ShowAndHideWepenManager::instance) ShowAndHideWepenManager::instance->resetData();
  if (PlayerMsgData::instance) PlayerMsgData::instance->resetPlayerZhuanshiTili();
  CloseLayer();
  return true;
}
