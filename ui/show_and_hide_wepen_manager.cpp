/*
 * Runs the weapon panel: it builds the cells, shows the selected slot's levels, values and prices,
 * sells its two upgrades and slides the panel and ship. Opening copies the equipped slot from the
 * save into suoyin, and the later reads and purchases go through that index. Both upgrade buttons
 * end in Buy, which changes the record, saves it and then refreshes the displays that depend on
 * it.
 */
#include "ui/show_and_hide_wepen_manager.h"

#include <fmt/format.h>

#include <string>

#include "enemy/virus_tool.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "foundation/game_tools.h"
#include "i18n/read_text_config.h"
#include "meta/fuwuqi_manager.h"
#include "meta/shop_manager.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/ui_kit.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

// Returns null for an index outside the saved list, so callers test the pointer instead of the
// range. The pointer leads into the vector itself and must not be kept across a change of the
// list's size.
FuwuqiBean* Slot(int slot) {
  auto& list = Record().fuwuqiList;
  if (slot < 0 || slot >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(slot)];
}

void Put(engine::UiText* text, const std::string& value) {
  if (text) text->text = value;
}

// Levels as "[Lv.N]"; the values as plain numbers (they only grow by whole tens).
std::string Bracketed(int level) { return "[Lv." + std::to_string(level) + "]"; }
// The general format drops trailing zeros, so 110.0 is shown as "110".
std::string Plain(double value) { return fmt::format("{:g}", value); }

}  // namespace

void ShowAndHideWepenManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Can be called again to rebuild, because the old cells are destroyed first. Without a parent or a
// builder it returns with made_ still false, and the next opening tries again.
void ShowAndHideWepenManager::resetData() {
  if (!cellParent || !makeCell) return;
  for (FuwuqiManager* cell : wepenList)
    if (cell) context().scene().destroy(cell->game_object());
  wepenList.clear();
  const int slots = static_cast<int>(Record().fuwuqiList.size());
  for (int i = 0; i < slots; ++i) wepenList.push_back(&makeCell(*cellParent, i));
  // Cells are refreshed in a second pass, once wepenList holds the full set.
  for (FuwuqiManager* cell : wepenList) cell->resetMsg();
  made_ = true;
}

// One level of a weapon-slot field pair (level, value) for `sz` coins, then the refresh that
// every purchase shows; `rate` also makes the weapons re-read their rate of fire.
bool ShowAndHideWepenManager::Buy(int sz, int FuwuqiBean::*level, double FuwuqiBean::*value, bool rate) {
  PlayerSave& record = Record();
  // The plain ship carries no secondary weapon: coins spent on its slot would buy nothing.
  FuwuqiBean* slot = suoyin > 0 ? Slot(suoyin) : nullptr;
  if (!slot) return false;
  // Short of coins, the record stays untouched and PlayerMsgData is asked to open its
  // openJinbiDuihuan step instead.
  if (record.jinbi < sz) {
    if (PlayerMsgData::instance) PlayerMsgData::instance->openJinbiDuihuan();
    return false;
  }
  // The member pointers pick which level and value pair grows. With 500 coins and a price of 300,
  // level 1 becomes 2, a value of 100 becomes 110, and 200 coins remain.
  slot->*level += 1;
  slot->*value += 10.0;
  record.jinbi -= sz;
  PlayerDataManager::Instance().SaveData();
  // Must follow the subtraction, because it passes on the remaining balance.
  VirusGameDataAdapter::setCoin(record.jinbi);
  if (DataManager* data = DataManager::Instance(); rate && data) data->resetLiaojiShesu();
  if (PlayerMsgData::instance) PlayerMsgData::instance->resetPlayerZhuanshiTili();
  updateMsg();
  if (VirusGameMrg::instance) VirusGameMrg::instance->playerUp();
  return true;
}

bool ShowAndHideWepenManager::upAtk(int sz) { return Buy(sz, &FuwuqiBean::atkLv, &FuwuqiBean::atk, false); }

bool ShowAndHideWepenManager::upSheshu(int sz) {
  return Buy(sz, &FuwuqiBean::sheshuLv, &FuwuqiBean::sheshu, true);
}

void ShowAndHideWepenManager::upHuoli() {
  ui_kit::PlayClick();
  // The price is taken from the level before Buy raises it; with no valid slot the purchase is
  // skipped but the press still counts.
  if (const FuwuqiBean* s = Slot(suoyin)) upAtk(UpgradePrice(s->atkLv));
  // A successful Buy has already saved, but the counter rises after that and needs a save of its
  // own.
  Record().upCisu += 1;
  PlayerDataManager::Instance().SaveData();
  resetJiage();
}

void ShowAndHideWepenManager::upShesu() {
  ui_kit::PlayClick();
  if (const FuwuqiBean* s = Slot(suoyin)) upSheshu(UpgradePrice(s->sheshuLv));
  Record().upCisu += 1;
  PlayerDataManager::Instance().SaveData();
  resetJiage();
}

void ShowAndHideWepenManager::updateMsg() {
  const FuwuqiBean* s = Slot(suoyin);
  if (!s) return;
  std::string name = "Weapon" + std::to_string(suoyin);
  // The key is built from the index, so slot 3 looks up "Weapon3"; if the table lacks it, the
  // previous name stays on the label.
  if (auto* t = ReadTextConfig::_instance; mingzi && t && t->HasText("UI", name))
    mingzi->text = t->GetText("UI", name);
  // The upgrade buttons are reached through the price labels that sit inside them. They are
  // disabled for slot 0, matching Buy, which refuses it.
  for (engine::UiText* t : {atkJiage, sheshuJiage})
    if (auto* button = t ? t->game_object().get_component_in_parent<engine::UiButton>() : nullptr)
      button->interactable = suoyin > 0;
  Put(atkLv, Bracketed(s->atkLv));
  Put(sheshuLv, Bracketed(s->sheshuLv));
  Put(atk, Plain(s->atk));
  Put(sheshu, Plain(s->sheshu));
  resetJiage();
}

void ShowAndHideWepenManager::resetJiage() {
  const FuwuqiBean* s = Slot(suoyin);
  if (!s) return;
  Put(atkJiage, splitfire::VirusTool::GetStrByIntger(UpgradePrice(s->atkLv)));
  Put(sheshuJiage, splitfire::VirusTool::GetStrByIntger(UpgradePrice(s->sheshuLv)));
}

bool ShowAndHideWepenManager::IsOpen() const { return plan && plan->active_self(); }

void ShowAndHideWepenManager::showOrHidePlan() {
  if (!plan) return;
  auto& tweens = context().tweens();
  auto* rt = plan->get_component<engine::RectTransform>();
  engine::GameObject* ship = VirusGameMrg::instance ? VirusGameMrg::instance->_virusPlayer : nullptr;
  // Both the panel's slide and the ship's carry the plan's id, so this one call stops both before
  // a quick second press starts new ones.
  tweens.kill_target(plan->id());
  const bool open = !plan->active_self();
  if (open) {
    if (!made_) resetData();
    resetJiage();
    // updateMsg reads suoyin, so the equipped slot must be copied in before the call.
    suoyin = Record().currFuwuqi;
    updateMsg();
    if (ShopManager::instance) ShopManager::instance->OpenLayer();
    plan->set_active(true);
    if (rt) {
      // The slide starts from the position it reads, so the panel is first put at -1650 and then
      // rises to -420.
      rt->anchored_position.y = kPanelClosedY;
      tweens
          .to([rt] { return rt->anchored_position.y; }, [rt](float y) { rt->anchored_position.y = y; },
              kPanelOpenY, kSlideSeconds)
          .set_ease(engine::Ease::OutCubic)
          .set_target(plan->id());
    }
  } else {
    // Closing hides the panel at once; only the ship still slides, back down to its closed height.
    plan->set_active(false);
  }
  for (engine::GameObject* o : hideWhileOpen)
    if (o) o->set_active(!open);
  if (ship)
    tweens.local_move_y(ship->transform(), open ? kShipOpenY : kShipClosedY, kSlideSeconds)
        .set_target(plan->id());
}

void ShowAndHideWepenManager::changeClick() {
  isClick = true;
  // The flag set above stays up for kClickLock, 1.5 seconds, and is then cleared by this delayed
  // call.
  invoke("changeClickF", kClickLock, [this] { isClick = false; });
}
