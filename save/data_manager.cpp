#include "save/data_manager.h"

#include <string>

#include "engine/clock.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui_elements.h"
#include "meta/qiandao_manager.h"
#include "player/virus_player_data_adapter.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "viceweapon/base_virus_vice_weapon.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

constexpr double kSecondsPerDay = 24.0 * 60 * 60;

// The bounty's kinds and diamonds by the level the day begins at; past the last band the
// bounty stays as a new one is made (kind 0, no diamonds).
struct XuanshangBand {
  int maxGuanqia;
  int kinds;
  int baoshi;
};
constexpr XuanshangBand kXuanshangBands[] = {
    {5, 2, 3}, {10, 4, 3}, {15, 6, 4}, {20, 8, 4}, {25, 10, 4}, {30, 12, 5}, {35, 14, 5},
};

// The login task counts the day's first start, which is the start that began the day.
void MarkDailyLogin(PlayerSave& record) {
  for (NewMeiriBean& task : record.newTaskList) {
    if (task.renwuId != 0) continue;
    task.dangqianJindu = task.shangxian;
    task.iswancheng = true;
  }
  PlayerDataManager::Instance().SaveData();
}

}  // namespace

void DataManager::initFuwuqi() {
  PlayerSave& record = Record();
  if (!record.fuwuqiList.empty()) return;
  constexpr double kJiage[] = {200, 30, 60, 80, 100, 120, 140, 160, 180};
  for (int id = 0; id < 9; ++id) {
    FuwuqiBean slot;
    slot.id = id;
    slot.atk = 1.0;
    slot.sheshu = 1.0;
    slot.atkLv = 1;
    slot.sheshuLv = 1;
    slot.isjiesuo = id == 0;
    slot.jiage = kJiage[id];
    record.fuwuqiList.push_back(slot);
  }
  PlayerDataManager::Instance().SaveData();
}

void DataManager::resetLiaojiShesu() {
  for (engine::GameObject* weapon : liaojList)
    if (auto* vice = weapon ? weapon->get_component<BaseVirusViceWeapon>() : nullptr) vice->resetShesu();
}

void DataManager::chongzhiXuanshang() {
  PlayerSave& record = Record();
  XuanshangBean bean;
  bean.needJisha = 0;
  bean.maxJisha = 10;
  for (const XuanshangBand& band : kXuanshangBands) {
    if (record.currGuanqia > band.maxGuanqia) continue;
    bean.xuanshangId = GameContext().random().range(0, band.kinds);
    bean.baoshi = band.baoshi;
    break;
  }
  record.xuanshang = bean;
}

void DataManager::yanchiJianceOpen() {
  if (QiandaoManager::instance) QiandaoManager::instance->OpenLayer();
}

bool DataManager::DailyRollover() {
  PlayerSave& record = Record();
  const engine::DateTime now = context().clock().now();
  if (!record.dangtian || record.dangtian->empty()) {
    ResetDay(record, true);
    return true;
  }
  const auto last = engine::parse_date_time(*record.dangtian);
  if (!last) {
    // Without a readable day the safe reading is that a new one has begun: the daily
    // counters start over and a good date is written, and nothing else in the record moves.
    engine::log_warning("Save record: unreadable dangtian \"" + *record.dangtian +
                        "\" (expected e.g. \"2026-12-23 10:15:00\"); starting a new day");
    ResetDay(record, false);
    return true;
  }
  // A day has begun when 24 hours have passed, whatever the calendar says.
  if (now.seconds_since(*last) < kSecondsPerDay) return false;
  ResetDay(record, false);
  return true;
}

void DataManager::ResetDay(PlayerSave& record, bool firstStart) {
  record.jilu = 0;
  record.guanqiaMr = 0;
  record.jishaBoss = 0;
  record.upCisu = 0;
  if (!firstStart) record.isMianfei = true;
  record.isJinriQiandao = false;
  // The seven-day gift is one claim a day; without this it would pay once in a lifetime.
  record.isMeiriLQ = true;
  record.islingquXuanshang = false;
  record.tilizhi = kDailyTili;
  record.dangtian = engine::format_date_time(context().clock().now());
  if (!firstStart) record.suijiFeiji = context().random().range(0, 7);
  chongzhiXuanshang();
  PlayerDataManager::Instance().SaveData();
  PlayerMsgData::initNewPlayerTask();
  MarkDailyLogin(record);
  invoke("yanchiJianceOpen", 0.2f, [this] { yanchiJianceOpen(); });
}

void DataManager::on_start() {
  NodeInstanceMono::on_start();
  initFuwuqi();
  bdData = Record().bingduList;
  DailyRollover();
}

void DataManager::on_frame() {
  if (atk) atk->text = std::to_string(VirusPlayerDataAdapter::GetShootPower());
  PlayerSave& record = Record();
  if (record.jilu > kMaxJilu) return;
  times_ -= context().time().delta();
  if (times_ > 0) return;
  times_ = 1;
  record.jilu += 1;
  for (NewMeiriBean& task : record.newTaskList) {
    if (task.renwuId != kOnlineTaskId) continue;
    if (record.jilu == kOnlineTaskSeconds) {
      task.iswancheng = true;
    } else if (task.shangxian > record.guanqiaMr) {
      task.dangqianJindu += 1;
    }
    break;
  }
  PlayerDataManager::Instance().SaveData();
}
