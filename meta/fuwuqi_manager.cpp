/*
 * Draws one weapon cell from its entry in the player record and handles its two buttons. Selecting
 * writes the slot to the record, saves, and then redraws whatever depends on it: the panel's
 * cells, the price, the ship's parts and the player picture. Buying only aims and opens the
 * purchase window, which does the unlocking. wuqiBean indexes the record's list, while wepenType
 * decides the hint and whether the slot is special.
 */
#include "meta/fuwuqi_manager.h"

#include "engine/object.h"
#include "engine/ui_elements.h"
#include "foundation/game_tools.h"
#include "meta/jiaoyi_chuang_manager.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "ui/ui_kit.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

void Show(engine::GameObject* o, bool on) {
  // Leaves an object alone when it is already in the wanted state.
  if (o && o->active_self() != on) o->set_active(on);
}

// Level hints of the first five slots; kept as texts, not shown (no rule unlocks by level).
constexpr const char* kJiesuoTishi[] = {"第5关解锁", "第20关解锁", "第30关解锁", "第40关解锁", "第50关解锁"};

}  // namespace

// Null for an index outside the list, which callers treat as a weapon not owned. The pointer goes
// into the record's vector, so it must not be kept across changes to that list.
const FuwuqiBean* FuwuqiManager::Bean() const {
  const auto& list = Record().fuwuqiList;
  if (wuqiBean < 0 || wuqiBean >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(wuqiBean)];
}

void FuwuqiManager::resetMsg() {
  const FuwuqiBean* bean = Bean();
  const bool owned = bean && bean->isjiesuo;
  if (bg) bg->picture = engine::Picture(owned ? yijiesuo : weijiesuo);
  Show(zhezhaoSuo, !owned);
  // changePlayer stores a list index in currFuwuqi, so this mark relies on an entry's id being
  // equal to its position.
  Show(xuanzhongK, bean && bean->id == Record().currFuwuqi);
  if (jiesuoTishi) {
    // Types 1 to 5 map to entries 0 to 4; other types keep the text they have.
    if (wepenType >= 1 && wepenType <= 5) jiesuoTishi->text = kJiesuoTishi[wepenType - 1];
    Show(&jiesuoTishi->game_object(), false);
  }
}

void FuwuqiManager::changePlayer() {
  ShowAndHideWepenManager* panel = ShowAndHideWepenManager::instance;
  const FuwuqiBean* bean = Bean();
  // The lock mask covers a weapon not owned; a press that reaches here anyway selects nothing.
  if (!bean || !bean->isjiesuo) return;
  if (!GameTools::instances().fangduodian() || (panel && panel->isClick)) return;
  if (panel) panel->changeClick();
  ui_kit::PlayClick();
  // Compared before the next line overwrites the selection, so pressing the weapon already in use
  // is not counted as a switch.
  if (panel && Record().currFuwuqi != wuqiBean) ++panel->switches;
  Record().currFuwuqi = wuqiBean;
  PlayerDataManager::Instance().SaveData();
  if (panel) {
    // All cells are redrawn, since the one selected before has to lose its mark.
    for (FuwuqiManager* cell : panel->wepenList)
      if (cell) cell->resetMsg();
    panel->resetJiage();
    panel->suoyin = wuqiBean;
    panel->updateMsg();
  }
  if (DataManager* data = DataManager::Instance()) {
    // Leaves on just the object whose index matches the slot; the others are hidden.
    for (std::size_t i = 0; i < data->tezheng.size(); ++i)
      Show(data->tezheng[i], static_cast<int>(i) == wuqiBean);
  }
  if (PlayerMsgData::instance) PlayerMsgData::instance->setImg(wuqiBean);
}

void FuwuqiManager::dakaJiaoyi() {
  ui_kit::PlayClick();
  if (IsSpecial(wepenType)) {
    if (TishiTeshuJiemain::instance) TishiTeshuJiemain::instance->OpenLayer();
    return;
  }
  if (!JiaoyiChuangManager::instance) return;
  // The slot goes first because opening writes out the price and name it sets.
  JiaoyiChuangManager::instance->SetSlot(wuqiBean);
  JiaoyiChuangManager::instance->OpenLayer();
}
