/*
 * Redraws the daily screen from the save record and handles its four claims: calendar day, kill
 * bounty, activity task and seven-day gift. Each claim checks the record, pays, marks itself as
 * taken and redraws its section, so the record is the state the sections share. The first three
 * pay through QiandaoJiesuanJiemian::Pay, the gift through PayInto. Rewarded ads report back
 * through callbacks that on_create registers, so it has to run before an ad can advance a task or
 * double the gift.
 */
#include "meta/qiandao_manager.h"

#include <algorithm>
#include <string>

#include "enemy/virus_sprite.h"
#include "engine/clock.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/ui_elements.h"
#include "meta/daily_tally.h"
#include "meta/qiandao_calendar.h"
#include "meta/qiandao_jiesuan_jiemian.h"
#include "meta/zhuanpan_prizes.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/error_manager.h"
#include "ui/screen_builders.h"
#include "ui/text_pattern.h"
#include "ui/ui_kit.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }
void Save() { PlayerDataManager::Instance().SaveData(); }

void Show(engine::GameObject* object, bool shown) {
  if (object) object->set_active(shown);
}
// The amount is cut to 0..1, so 12 kills of a needed 10 fill the bar to 1.0 and not 1.2. An unset
// bar is skipped.
void Fill(engine::UiImage* bar, float amount) {
  if (bar) bar->fill_amount = std::clamp(amount, 0.0f, 1.0f);
}

// The track bar's look at a milestone: the week it completes.
float MilestoneBar(int tongjiZhou) { return tongjiZhou == 7 ? 0.3f : tongjiZhou == 21 ? 0.6f : 1.0f; }

// A save without a bounty counts as nothing to claim, so the optional is tested before its fields
// are read.
bool BountyClaimable(const PlayerSave& r) {
  return r.xuanshang && r.xuanshang->needJisha >= r.xuanshang->maxJisha && !r.islingquXuanshang;
}

// The result points into newTaskList and is valid only until that list changes; null means no task
// has this id.
const NewMeiriBean* TaskOf(const PlayerSave& r, int renwuId) {
  for (const NewMeiriBean& t : r.newTaskList)
    if (t.renwuId == renwuId) return &t;
  return nullptr;
}

constexpr int kAdTaskId = 3;

// The seven-day gift by `signTianshu`: coins and diamonds (the doubled claim pays twice).
struct SevenDayGift {
  int jinbi, zhuanshi;
};
constexpr SevenDayGift kSevenDays[] = {{1500, 0}, {0, 2}, {2000, 0}, {2500, 0}, {0, 3}, {3000, 0}, {3500, 5}};
// Days count from 1 and the table from 0: day 4 reads index 3, 2500 coins. The clamp keeps a saved
// day outside 1..7 inside the table, so 0 reads day 1.
const SevenDayGift& GiftOf(int signTianshu) { return kSevenDays[std::clamp(signTianshu, 1, 7) - 1]; }

// The cast drops the fraction, so 2.7 shows as "2"; std::to_string on the double itself would
// print six decimals.
std::string Number(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

const std::array<const char*, 16> QiandaoManager::kXuanshangKinds = {
    "NormalVirus",     "FastVirus",         "CureVirus",      "CollisionVirus",
    "SlowDownVirus",   "RegenerativeVirus", "SwallowVirus",   "ExplosiveVirus",
    "AdsorptionVirus", "DefendingVirus",    "TrackingVirus",  "DartVirus",
    "LaunchVirus",     "VampireVirus",      "ExpansionVirus", "ThreePointsVirus",
};

void QiandaoManager::on_create() {
  UIBase::on_create();
  instance = this;
  // Neither callback captures this object. Both go through `instance`, so they stay valid to call
  // after the screen is destroyed.
  GugeGuanggaoManager::SetWatchedListener(&QiandaoManager::CountWatchedAd);
  GugeGuanggaoManager::SetHandler(GuanggaoType::qiandaoX2, [] {
    // Tested again when the ad ends, because the gift may have been taken, or the screen
    // destroyed, since the ad was asked for. The doubled count rises only if the gift is still
    // there.
    if (!instance || !Record().isMeiriLQ) return;
    DailyTally::Get().giftsDoubled += 1;
    instance->chulijiangli(true);
  });
}

void QiandaoManager::CountWatchedAd() {
  for (NewMeiriBean& task : Record().newTaskList) {
    // A finished task is skipped, so its progress stops at the limit: with shangxian 3 the third
    // ad sets iswancheng and a fourth changes nothing.
    if (task.renwuId != kAdTaskId || task.iswancheng) continue;
    task.dangqianJindu = std::min(task.dangqianJindu + 1, task.shangxian);
    task.iswancheng = task.dangqianJindu >= task.shangxian;
    Save();
    // A closed screen needs no redraw, since OpenLayer rebuilds the rows from the record.
    if (instance && instance->IsOpen()) instance->initMeiriRenwu();
  }
}

void QiandaoManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void QiandaoManager::Refuse(const char* key, const char* fallback) {
  if (ErrorManager::instance) ErrorManager::instance->genterError(screens::T(key, fallback));
}

bool QiandaoManager::AnythingToClaim() {
  const PlayerSave& r = Record();
  // The two flags have opposite senses: isJinriQiandao is true once today's calendar day is
  // claimed, while isMeiriLQ is true as long as the seven-day gift is still waiting.
  if (!r.isJinriQiandao || r.isMeiriLQ || BountyClaimable(r)) return true;
  return std::any_of(r.newTaskList.begin(), r.newTaskList.end(),
                     [](const NewMeiriBean& t) { return t.dangqianJindu >= t.shangxian; });
}

void QiandaoManager::OpenLayer() {
  // All sections are refilled before the layer opens, because the record can change while it is
  // closed, for example through CountWatchedAd.
  initXuanshang();
  initHuoyueTask();
  initSevenDay();
  initMeiriRenwu();
  UIBase::OpenLayer();
}

void QiandaoManager::closUpdate() {
  ui_kit::PlayClick();
  Record().dangtian = engine::format_date_time(context().clock().now());
  Save();
  CloseLayer();
}

void QiandaoManager::initXuanshang() {
  const PlayerSave& r = Record();
  const XuanshangBean bounty = r.xuanshang.value_or(XuanshangBean{});
  // A kind number outside the table is moved to its nearest end, so kXuanshangKinds is not read
  // out of bounds.
  const int kind = std::clamp(bounty.xuanshangId, 0, static_cast<int>(kXuanshangKinds.size()) - 1);
  if (xuanshangImg)
    xuanshangImg->picture =
        engine::Picture(splitfire::BaseVirusSprite::PictureName(kXuanshangKinds[kind], 2, context()));
  if (jinduTxt)
    jinduTxt->text =
        screens::WithNumber(screens::T("KillsLeft", "剩余击杀 {0}"),
                            std::to_string(bounty.needJisha) + "/" + std::to_string(bounty.maxJisha));
  if (jiangliCout) jiangliCout->text = "X " + std::to_string(bounty.baoshi);
  // A bounty with no kill goal draws an empty bar, which also avoids dividing by zero.
  Fill(jishaJindu, bounty.maxJisha > 0 ? static_cast<float>(bounty.needJisha) / bounty.maxJisha : 0);
  Show(xuanshangTishi, BountyClaimable(r));
}

void QiandaoManager::initHuoyueTask() {
  const PlayerSave& r = Record();
  const QiandaoCalendar c = QiandaoCalendar::For(r.qiandaoTianshu, r.tongjiZhou);
  Fill(qiandaoZhou, c.trackBar);
  if (zhouText) zhouText->text = std::to_string(r.tongjiZhou) + "/35";
  for (int k = 0; k < 5; ++k) {
    if (tianHuoyueList[k])
      tianHuoyueList[k]->text = screens::WithNumber(screens::T("DayNumber", "{0} 日"), c.days[k]);
    Show(zhezhaoGet[k], c.claimed[k]);
  }
  Fill(qiandaoRi, c.dayBar);
  Show(qiandaoTishi, !r.isJinriQiandao);
}

void QiandaoManager::initMeiriRenwu() {
  const PlayerSave& r = Record();
  for (std::size_t i = 0; i < taskList.size(); ++i) {
    TaskListZilei& row = taskList[i];
    const bool listed = i < r.newTaskList.size();
    Show(row.root, listed);
    if (!listed) {
      // Clears the id so that a hidden row does not keep the task it showed before; clickGet looks
      // tasks up by this id.
      row.renwuId = -1;
      continue;
    }
    const NewMeiriBean& task = r.newTaskList[i];
    row.renwuId = task.renwuId;
    if (row.title)
      row.title->text =
          screens::T("Activity" + std::to_string(task.renwuId), task.rentuBiaoti.value_or(std::string()));
    if (row.jindu)
      row.jindu->text = Number(std::min(task.dangqianJindu, task.shangxian)) + "/" + Number(task.shangxian);
    Fill(row.bar, task.shangxian > 0 ? static_cast<float>(task.dangqianJindu / task.shangxian) : 0);
    Show(row.tishi, task.dangqianJindu >= task.shangxian);
  }
}

void QiandaoManager::PlayerAdqiandaoRi() {
  ui_kit::PlayClick();
  if (Record().isJinriQiandao) {
    Refuse("RewardClaimedToday", "今日奖励已领取");
    return;
  }
  ZengjiaQiandaoTianshu();
  baoshishu = 1;
  QiandaoJiesuanJiemian::Pay(baoshishu);
  Record().isJinriQiandao = true;
  Save();
  // This second draw is needed: the one inside ZengjiaQiandaoTianshu ran while isJinriQiandao was
  // still false and so left qiandaoTishi shown.
  initHuoyueTask();
  PlayerMsgData::RefreshBalances();
}

void QiandaoManager::ZengjiaQiandaoTianshu() {
  PlayerSave& r = Record();
  // The five cells follow qiandaoTianshu and the track follows tongjiZhou; both go up by one per
  // claim. The milestone test below sees the raised count, so going from 6 to 7 is what adds to
  // qiandaoZhou.
  r.qiandaoTianshu += 1;
  r.tongjiZhou += 1;
  Save();
  if (IsTrackMilestone(r.tongjiZhou)) {
    r.qiandaoZhou += 1;
    Fill(qiandaoZhou, MilestoneBar(r.tongjiZhou));
  }
  Save();
  initHuoyueTask();
}

void QiandaoManager::PlayerAdXuanshang() {
  ui_kit::PlayClick();
  PlayerSave& r = Record();
  const XuanshangBean bounty = r.xuanshang.value_or(XuanshangBean{});
  if (bounty.needJisha < bounty.maxJisha) {
    Refuse("KillsNotEnoughToday", "今日击杀数还不够哦");
    return;
  }
  if (r.islingquXuanshang) {
    Refuse("RewardClaimedToday", "今日奖励已领取");
    return;
  }
  // Set before Pay, because Pay writes the save: the flag and the diamonds go out in the same
  // write. A later press then stops at the check above.
  r.islingquXuanshang = true;
  DailyTally::Get().bountiesClaimed += 1;
  QiandaoJiesuanJiemian::Pay(bounty.baoshi);
  initXuanshang();
}

void QiandaoManager::clickGet(int row) {
  ui_kit::PlayClick();
  if (row < 0 || row >= static_cast<int>(taskList.size())) return;
  // The task is found by the row's id and not by its position, so the row has to have been bound
  // by initMeiriRenwu.
  const NewMeiriBean* task = TaskOf(Record(), taskList[row].renwuId);
  if (!task) return;
  if (task->dangqianJindu < task->shangxian) {
    Refuse("ConditionNotMet", "条件未达成哦~");
    return;
  }
  // Copied out because `task` points into newTaskList, and the removal below makes that pointer
  // invalid.
  const int renwuId = task->renwuId;
  DailyTally::Get().tasksClaimed += 1;
  QiandaoJiesuanJiemian::Pay(task->jiangli);
  xiaohuiWanchengdRenwu(row, renwuId);
}

void QiandaoManager::xiaohuiWanchengdRenwu(int row, int renwuId) {
  (void)row;  // the rows are rebound from the list below
  // Removal is what marks a task as claimed; there is no separate flag. The remaining tasks move
  // up, which is why the rows are bound again afterwards.
  std::erase_if(Record().newTaskList, [renwuId](const NewMeiriBean& t) { return t.renwuId == renwuId; });
  Save();
  initMeiriRenwu();
}

void QiandaoManager::initSevenDay() {
  const PlayerSave& r = Record();
  const SevenDayGift& gift = GiftOf(r.signTianshu);
  if (signDay)
    signDay->text = screens::WithNumber(screens::T("SevenDayGift", "七日礼包 · 第{0}天"),
                                        std::clamp(r.signTianshu, 1, 7));
  if (signIcon) signIcon->picture = engine::Picture(gift.jinbi > 0 ? "ui/coin" : "ui/diamond");
  if (signReward) {
    // Day seven pays both: the coins by the icon, the diamonds named after them.
    std::string text = "X " + std::to_string(gift.jinbi > 0 ? gift.jinbi : gift.zhuanshi);
    if (gift.jinbi > 0 && gift.zhuanshi > 0)
      text += " + " + std::to_string(gift.zhuanshi) + " " + screens::T("Diamonds", "钻石");
    signReward->text = text;
  }
  Show(signTishi, r.isMeiriLQ);
}

void QiandaoManager::qiandao() {
  ui_kit::PlayClick();
  if (Record().isMeiriLQ) chulijiangli(false);
}

void QiandaoManager::qiandaoGuanggao() {
  ui_kit::PlayClick();
  if (Record().isMeiriLQ && GugeGuanggaoManager::instance)
    GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::qiandaoX2);
}

void QiandaoManager::chulijiangli(bool doubled) {
  PlayerSave& r = Record();
  // Both the plain claim and the ad handler end here, so this check is what limits the gift to one
  // payment, plain or doubled.
  if (!r.isMeiriLQ) return;
  const SevenDayGift& gift = GiftOf(r.signTianshu);
  const int times = doubled ? 2 : 1;
  // The two amounts are independent: day 7 pays 3500 coins and 5 diamonds, or 7000 and 10 when
  // doubled. A zero amount makes no PayInto call.
  if (gift.jinbi > 0) PayInto(RenwuMeiju::jinbi, gift.jinbi * times);
  if (gift.zhuanshi > 0) PayInto(RenwuMeiju::zuanshi, gift.zhuanshi * times);
  r.isMeiriLQ = false;
  r.signTianshu += 1;
  Save();
  // The cycle starts over after day seven: claiming on day 7 raises signTianshu to 8, which is set
  // back to 1 before initSevenDay draws the next gift.
  if (r.signTianshu > 7) {
    r.signTianshu = 1;
    Save();
  }
  PlayerMsgData::RefreshBalances();
  initSevenDay();
}
