/*
 * Drives the menu's player panel from the saved record: balances, upgrade levels and purchases,
 * the weapon slot's picture and the daily draw. At start the texts are drawn, the table fillers
 * run, and the weapon slot is set after a delay. An upgrade goes through Buy, which checks the
 * coins, changes the record and saves it; only then are the ship and the texts refreshed. Widgets
 * and panels are tested for null before use, so a scene may leave some of them out.
 */
#include "save/player_msg_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "enemy/virus_tool.h"
#include "engine/clock.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "foundation/game_context.h"
#include "i18n/read_text_config.h"
#include "meta/citiao_table.h"
#include "meta/meiri_choujaing_jiemian.h"
#include "player/virus_player_data_adapter.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "save/static_tables.h"
#include "ui/error_manager.h"
#include "ui/menu_layer.h"
#include "ui/ui_coin_panel.h"
#include "viceweapon/vice_weapon_choice.h"

// Level 1 costs 1000, level 2 costs (4 - 2) * 25 + 1000 = 1050, level 10 costs 90 * 25 + 1000 =
// 3250. The sum is done in 64 bits because it outgrows an int from level 9269 on, where the price
// stays at the largest int.
int UpgradePrice(int lv) {
  const std::int64_t l = lv;
  const std::int64_t price = (l * l - l) * 25 + 1000;
  return static_cast<int>(std::min<std::int64_t>(price, std::numeric_limits<int>::max()));
}

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

void Put(engine::UiText* text, const std::string& value) {
  if (text) text->text = value;
}
// One number that sorts like the date: 23 December 2026 gives 20261223, and 1 January 2027 gives
// 20270101, which is greater.
int CalendarDay(engine::DateTime t) { return t.year() * 10000 + t.month() * 100 + t.day(); }
std::string Lv(int level) { return "Lv." + std::to_string(level); }
std::string Compact(double value) {
  return splitfire::VirusTool::GetStrByIntger(static_cast<long long>(std::llround(value)));
}

}  // namespace

void PlayerMsgData::on_destroy() {
  if (instance == this) instance = nullptr;
}

void PlayerMsgData::on_start() {
  shuaxin();
  initTujianMsg();
  initPlayerTask();
  resetPlayerZhuanshiTili();
  initCitiaoMsg();
  initPlayerXiaozhishi();
  invoke("setFuwuqi", kSetFuwuqiDelay, [this] { setFuwuqi(); });
}

// The flow controller is told the slot before the range check, so it gets even a number that has
// no picture.
void PlayerMsgData::setImg(int wz) {
  if (VirusGameMrg::instance) VirusGameMrg::instance->setZb(wz);
  DataManager* data = DataManager::Instance();
  if (!data || wz < 0 || wz >= static_cast<int>(data->zhujitu.size())) return;
  const std::string& picture = data->zhujitu[static_cast<std::size_t>(wz)];
  for (engine::UiImage* img : {shipImg, mainImg})
    if (img) img->picture = engine::Picture(picture);
}

// Switches every feature object off before the selected one goes on, so one slot's object shows at
// a time. A slot outside the list leaves the scene as it was.
void PlayerMsgData::setFuwuqi() {
  DataManager* data = DataManager::Instance();
  const int wz = Record().currFuwuqi;
  if (!data || wz < 0 || wz >= static_cast<int>(data->tezheng.size())) return;
  for (engine::GameObject* feature : data->tezheng)
    if (feature) feature->set_active(false);
  if (engine::GameObject* feature = data->tezheng[static_cast<std::size_t>(wz)]) feature->set_active(true);
  setImg(wz);
}

namespace {
// Fill returns whether it changed the record; the file is written only then.
template <class Fill>
void FillAndSave(Fill fill) {
  if (fill(Record())) PlayerDataManager::Instance().SaveData();
}
}  // namespace

void PlayerMsgData::initTujianMsg() { FillAndSave(FillBingduMsgList); }
void PlayerMsgData::initPlayerTask() { FillAndSave(FillTaskList); }
void PlayerMsgData::initCitiaoMsg() { FillAndSave(FillCitiaoList); }
void PlayerMsgData::initPlayerXiaozhishi() { FillAndSave(FillSuijiCitiao); }

// Replaces the whole list, so progress on the old tasks is lost. The daily rollover relies on this
// and marks the login task on the fresh list afterwards.
void PlayerMsgData::initNewPlayerTask() {
  Record().newTaskList = ActivityTaskTable();
  PlayerDataManager::Instance().SaveData();
}

// Once a calendar day at most: a draw of the previous day does not block today's, and a new
// year is a new day too.
void PlayerMsgData::isTanchuChoujiang() {
  PlayerSave& r = Record();
  // While jici is positive, a call only uses up one count: with 2, the first two calls return here
  // and the third reaches the date test.
  if (r.jici > 0) {
    r.jici -= 1;
    PlayerDataManager::Instance().SaveData();
    return;
  }
  const engine::DateTime now = GameContext().clock().now();
  if (r.shangciTime && !r.shangciTime->empty()) {
    const auto last = engine::parse_date_time(*r.shangciTime);
    // A saved date later than today also blocks the draw, as after the clock was set back.
    // Unreadable text gives no date and counts as a new day.
    if (last && CalendarDay(*last) >= CalendarDay(now)) {
      PlayerDataManager::Instance().SaveData();
      return;
    }
  }
  r.shangciTime = engine::format_date_time(now);
  if (MeiriChoujaingJiemian::instance) MeiriChoujaingJiemian::instance->OpenLayer();
  PlayerDataManager::Instance().SaveData();
}

void PlayerMsgData::RefreshBalances() {
  if (JianCeManager::instance) JianCeManager::instance->RefreshTili();
  // The panel's own refresh already updates the coin panel, which is called directly only when
  // there is no player panel.
  if (instance) {
    instance->resetPlayerZhuanshiTili();
  } else if (UICoinPanel::instance) {
    UICoinPanel::instance->SetCoinText();
  }
}

// Takes sz coins for the change made by apply. Exactly sz coins are enough; with fewer, the record
// stays untouched and the exchange opens. The change and the payment go into one save, so the file
// never holds one without the other.
template <class Apply>
bool PlayerMsgData::Buy(int sz, Apply apply) {
  PlayerSave& record = Record();
  if (record.jinbi < sz) {
    openJinbiDuihuan();
    return false;
  }
  apply(record);
  record.jinbi -= sz;
  PlayerDataManager::Instance().SaveData();
  // The title's counter shows the run's coin total; after spending, it is the saved coins again.
  VirusGameDataAdapter::setCoin(record.jinbi);
  return true;
}

bool PlayerMsgData::upHuoli_2(int sz) {
  bool bought = Buy(sz, [](PlayerSave& r) {
    r.dataBean.huoliLv += 1;
    r.dataBean.huoli += 10;
    r.playerAtk += 1;
  });
  if (!bought) return false;
  // The record is already saved with the higher attack; these two calls bring the running game's
  // shoot power and attack up to date with it.
  VirusPlayerDataAdapter::AddShootPower(1);
  VirusPlayerDataAdapter::setAtk(Record().playerAtk);
  if (VirusGameMrg::instance) VirusGameMrg::instance->playerUp();
  resetPlayerZhuanshiTili();
  shuaxin();
  return true;
}

bool PlayerMsgData::upShesu_2(int sz) {
  bool bought = Buy(sz, [](PlayerSave& r) {
    r.dataBean.shesuLv += 1;
    r.dataBean.shesu += 10;
    // Two separate figures: the panel's number rises by 10 a level, the record's own shesu by half
    // a point.
    r.shesu += 0.5;
  });
  if (!bought) return false;
  if (VirusGameMrg::instance) VirusGameMrg::instance->playerUp();
  resetPlayerZhuanshiTili();
  shuaxin();
  return true;
}

bool PlayerMsgData::upshouyi_2(int sz) {
  bool bought = Buy(sz, [](PlayerSave& r) {
    r.dataBean.shouyiLv += 1;
    r.dataBean.shouyi += 10;
  });
  if (!bought) return false;
  if (VirusGameMrg::instance) VirusGameMrg::instance->playerUp();
  resetPlayerZhuanshiTili();
  shuaxin();
  return true;
}

bool PlayerMsgData::upJiazhi_2(int sz) {
  bool bought = Buy(sz, [](PlayerSave& r) {
    r.dataBean.jiazhiLv += 1;
    r.dataBean.jiazhi += 20;
  });
  if (!bought) return false;
  if (VirusGameMrg::instance) VirusGameMrg::instance->playerUp();
  resetPlayerZhuanshiTili();
  shuaxin();
  return true;
}

void PlayerMsgData::shuaxin() {
  const PlayerDataBean& d = Record().dataBean;
  Put(huoliText, std::to_string(d.huoli));
  Put(shesuText, std::to_string(d.shesu));
  Put(shouyiText, std::to_string(d.shouyi));
  Put(jiazhiText, std::to_string(d.jiazhi));
  Put(huoliLvText, Lv(d.huoliLv));
  Put(shesuLvText, Lv(d.shesuLv));
  Put(shouyiLvText, Lv(d.shouyiLv));
  Put(jiazhiLvText, Lv(d.jiazhiLv));
}

// Reads the record afresh, so it must run after a purchase has been taken from it. The diamonds
// appear in two places, and both are set here.
void PlayerMsgData::resetPlayerZhuanshiTili() {
  const PlayerSave& r = Record();
  Put(zhuanshiText, Compact(r.zhuanshi));
  Put(fuwuqiZhuanshiText, Compact(r.zhuanshi));
  Put(jinbiText, Compact(r.jinbi));
  Put(tiliText, Compact(r.tilizhi));
  if (UICoinPanel::instance) UICoinPanel::instance->SetCoinText();
}

// The refusal opens the coin exchange, so the player can turn diamonds into the missing coins.
void PlayerMsgData::openJinbiDuihuan() {
  if (PlanManager::instance) PlanManager::instance->openJinbiDuihuan();
}
