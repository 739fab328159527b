/*
 * Exchanges diamonds for coins or stamina. The base class keeps the chosen number within what the
 * player owns and runs the confirmation, while the derived windows supply Pay, Close and the text
 * of what is bought. Both work on the shared player record: it is changed first, then saved, then
 * the window closes and the displayed balances are refreshed. The stamina window has a second way
 * to pay, a rewarded ad that costs no diamonds.
 */
#include "meta/duihuan_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "enemy/virus_tool.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/menu_layer.h"
#include "ui/ui_kit.h"

// The cast comes first so that the whole product is 64-bit. 3 diamonds at level 5 give 15000
// coins, but 1000 diamonds at level 3000 give 3,000,000,000, more than a 32-bit int holds.
std::int64_t JinbiForZuanshi(int zuanshi, int level) {
  return static_cast<std::int64_t>(zuanshi) * level * 1000;
}
int TiliForZuanshi(int zuanshi) { return zuanshi * 10; }

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

void Put(engine::UiText* text, const std::string& value) {
  if (text) text->text = value;
}

void RefreshBalances() {
  if (PlayerMsgData::instance) PlayerMsgData::instance->resetPlayerZhuanshiTili();
}

}  // namespace

// Virtual, so the calls from the plus, minus and confirm buttons also update the derived window's
// own text.
void DuihuanManager::resetWenben() {
  Put(zhuanshi, std::to_string(currZuanshi));
  Put(yongyou, std::to_string(Record().zhuanshi));
}

void DuihuanManager::jia() {
  ui_kit::PlayClick();
  if (currZuanshi >= Record().zhuanshi) return;
  ++currZuanshi;
  resetWenben();
}

void DuihuanManager::jian() {
  ui_kit::PlayClick();
  if (currZuanshi <= 0) return;
  --currZuanshi;
  resetWenben();
}

void DuihuanManager::jiesuan() {
  ui_kit::PlayClick();
  PlayerSave& r = Record();
  // A choice of zero passes here when at least one diamond is owned: nothing is spent or paid and
  // no exchange is counted, but the window still closes.
  if (r.zhuanshi >= 1 && r.zhuanshi >= currZuanshi) {
    // Spending and paying both happen before the one save below, so the record is not written with
    // only half of the exchange. With 10 owned and 6 chosen, 4 are left and the kept choice drops
    // to 4.
    r.zhuanshi -= currZuanshi;
    Pay(currZuanshi);
    if (currZuanshi > 0) ++exchanges;
    PlayerDataManager::Instance().SaveData();
    Close();
    RefreshBalances();
  } else {
    Close();
  }
  // The choice is kept, but never above what is left to spend.
  if (currZuanshi > r.zhuanshi) currZuanshi = std::max(0, r.zhuanshi);
  resetWenben();
}

void JinbiDuihuanManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void JinbiDuihuanManager::resetWenben() {
  DuihuanManager::resetWenben();
  Put(jinbi,
      splitfire::VirusTool::GetStrByIntger(JinbiForZuanshi(currZuanshi, VirusGameDataAdapter::GetLevel())));
}

void JinbiDuihuanManager::Pay(int zuanshi) {
  PlayerSave& r = Record();
  // Added in 64 bits and capped at the int maximum, because the saved coins are an int and a large
  // exchange would otherwise wrap.
  const std::int64_t total = r.jinbi + JinbiForZuanshi(zuanshi, VirusGameDataAdapter::GetLevel());
  r.jinbi = static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
  // As after a purchase: the title's counter, which counts the run's coins, is the saved coins.
  VirusGameDataAdapter::setCoin(r.jinbi);
}

void JinbiDuihuanManager::Close() {
  if (PlanManager::instance) PlanManager::instance->closeJinbiduihuan();
}

void TiliDuihuanManager::on_create() {
  instance = this;
  // The handler looks the window up when the reward arrives instead of capturing it, so an ad that
  // ends after the window is destroyed touches nothing.
  GugeGuanggaoManager::SetHandler(GuanggaoType::tili, [] {
    if (instance) instance->guanggaoJiangli();
  });
}

void TiliDuihuanManager::on_destroy() {
  // A newer window may have taken over the pointer already; it must not be cleared by the old one.
  if (instance == this) instance = nullptr;
}

void TiliDuihuanManager::resetWenben() {
  DuihuanManager::resetWenben();
  Put(tili, std::to_string(TiliForZuanshi(currZuanshi)));
}

void TiliDuihuanManager::Pay(int zuanshi) { Record().tilizhi += TiliForZuanshi(zuanshi); }

void TiliDuihuanManager::Close() {
  if (PlanManager::instance) PlanManager::instance->closeTiliduihuan();
}

void TiliDuihuanManager::kanGuanggao() {
  ui_kit::PlayClick();
  // Without an ad manager the reward is paid at once.
  if (GugeGuanggaoManager::instance)
    GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::tili);
  else
    guanggaoJiangli();
}

void TiliDuihuanManager::guanggaoJiangli() {
  Record().tilizhi += kAdTili;
  ++adsWatched;
  PlayerDataManager::Instance().SaveData();
  Close();
  RefreshBalances();
}
