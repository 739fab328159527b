/*
 * Runs the ship-upgrade panel and its affordability hints on top of the saved player record. A
 * button press plays the click, informs the tutorial, passes the current level's price to
 * PlayerMsgData for the purchase, and ends in Counted, which saves and redraws the prices.
 * JianceGenggai does not wait for those presses: it compares the saved coins with the prices each
 * frame.
 */
#include "ui/show_and_hide_manager.h"

#include "enemy/virus_tool.h"
#include "engine/object.h"
#include "engine/ui_elements.h"
#include "meta/yindao_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "save/yindao_data_manager.h"
#include "ui/ui_kit.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

void PutPrice(engine::UiText* text, int level) {
  if (text) text->text = splitfire::VirusTool::GetStrByIntger(UpgradePrice(level));
}

void Show(engine::GameObject* o, bool on) {
  if (o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void ShowAndHideManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ShowAndHideManager::on_start() {
  resetShuzhiwenbenHuoliSs();
  resetShuzhiwenbenHJinbi();
}

// Has to come after the purchase: the labels are computed from the levels in the record, which the
// purchase may just have raised.
void ShowAndHideManager::Counted() {
  Record().upCisu += 1;
  PlayerDataManager::Instance().SaveData();
  resetShuzhiwenbenHuoliSs();
  resetShuzhiwenbenHJinbi();
}

// The panel stands open on the title, so the tap that follows the first pointer is the
// player's opening of it.
void ShowAndHideManager::Entered() {
  if (YindaoDataManager::Instance().Data.isOpenHuoliYindao) YindaoManager::OnUpgradePanelOpened();
}

void ShowAndHideManager::upHuoli() {
  ui_kit::PlayClick();
  // The tutorial sees this press first; when it answers true, the panel-opened notice in Entered
  // is skipped.
  if (!YindaoManager::OnFirePowerPressed()) Entered();
  // The price comes from the level held before the purchase.
  if (PlayerMsgData::instance) PlayerMsgData::instance->upHuoli_2(UpgradePrice(Record().dataBean.huoliLv));
  Counted();
}

void ShowAndHideManager::upShesu() {
  ui_kit::PlayClick();
  Entered();
  if (PlayerMsgData::instance) PlayerMsgData::instance->upShesu_2(UpgradePrice(Record().dataBean.shesuLv));
  Counted();
}

void ShowAndHideManager::upShouyi() {
  ui_kit::PlayClick();
  Entered();
  if (PlayerMsgData::instance) PlayerMsgData::instance->upshouyi_2(UpgradePrice(Record().dataBean.shouyiLv));
  Counted();
}

void ShowAndHideManager::upJiazhi() {
  ui_kit::PlayClick();
  Entered();
  if (PlayerMsgData::instance) PlayerMsgData::instance->upJiazhi_2(UpgradePrice(Record().dataBean.jiazhiLv));
  Counted();
}

void ShowAndHideManager::showOrHidePlan() {
  if (!plan) return;
  const bool open = !plan->active_self();
  plan->set_active(open);
  // Prices are redrawn on opening only, since levels may have changed while the panel was hidden.
  if (open) {
    YindaoManager::OnUpgradePanelOpened();
    resetShuzhiwenbenHuoliSs();
    resetShuzhiwenbenHJinbi();
  }
}

void ShowAndHideManager::resetShuzhiwenbenHuoliSs() {
  PutPrice(huoliJiage, Record().dataBean.huoliLv);
  PutPrice(shesuJiage, Record().dataBean.shesuLv);
}

void ShowAndHideManager::resetShuzhiwenbenHJinbi() {
  PutPrice(jiazhiJiage, Record().dataBean.jiazhiLv);
  PutPrice(shouyiJiage, Record().dataBean.shouyiLv);
}

void JianceGenggai::on_frame() {
  const PlayerSave& r = Record();
  const PlayerDataBean& d = r.dataBean;
  // The order must match tishi. With coins for the shouyi upgrade alone, the array is {false,
  // false, true, false}, so youJiantou and tishi[2] show while zuoJiantou stays hidden.
  const bool can[4] = {r.jinbi >= UpgradePrice(d.huoliLv), r.jinbi >= UpgradePrice(d.shesuLv),
                       r.jinbi >= UpgradePrice(d.shouyiLv), r.jinbi >= UpgradePrice(d.jiazhiLv)};
  Show(zuoJiantou, can[0] || can[1]);
  Show(youJiantou, can[2] || can[3]);
  // Compared with the flat price and not with a level's price, so this text can show while the
  // four hints are hidden.
  Show(wenbenTishi, r.jinbi >= PlayerMsgData::kFlatPrice);
  for (int i = 0; i < 4; ++i) Show(tishi[i], can[i]);
}
