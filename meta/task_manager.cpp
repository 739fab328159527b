/*
 * Runs the daily task screen: it turns each task record into a row, decides whether the current
 * stage can be claimed, and pays it. Everything is read from the player's save record, so no
 * progress is held here. A claim goes through getBaoshi, which pays the stage, moves the task on,
 * saves and redraws the rows. CanClaim is the one test behind the claim button, the row's mark and
 * AnythingToClaim, so the three agree.
 */
#include "meta/task_manager.h"

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/ui_elements.h"
#include "meta/daily_tally.h"
#include "meta/zhuanpan_prizes.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "save/static_tables.h"
#include "ui/error_manager.h"
#include "ui/screen_builders.h"
#include "ui/text_pattern.h"
#include "ui/ui_kit.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

// What each task pays into, by its `renwuMj`: coins, diamonds, stamina.
constexpr RenwuMeiju kPaysInto[] = {RenwuMeiju::jinbi, RenwuMeiju::zuanshi, RenwuMeiju::nengliang};
// In the same order as kPaysInto, so the icon shown is the currency paid. Both are indexed by
// Kind, not by RenwuMeiju's own values: kind 0 is coins here, while value 0 of the enum is
// zuanshi.
constexpr const char* kRewardIcons[] = {"ui/coin", "ui/diamond", "ui/bolt"};

// The clamps here and in Stage keep a value outside the range from the save inside the arrays they
// index: a stage of 0 reads as 1 and one of 9 as 6.
int Kind(const MeiriBean& task) { return std::clamp(task.renwuMj, 0, 2); }
int Stage(const MeiriBean& task) { return std::clamp(task.currJieduan, 1, 6); }

// Expects a stage of 1 to 6, as Stage returns it; the index is not checked again.
int StageReward(const MeiriBean& t, int stage) {
  const int rewards[] = {t.jieduanjiangli1, t.jieduanjiangli2, t.jieduanjiangli3,
                         t.jieduanjiangli4, t.jieduanjiangli5, t.jieduanjiangli6};
  return rewards[stage - 1];
}
const SaveString& StageCaption(const MeiriBean& t, int stage) {
  const SaveString* captions[] = {&t.jieduanBt1, &t.jieduanBt2, &t.jieduanBt3,
                                  &t.jieduanBt4, &t.jieduanBt5, &t.jieduanBt6};
  return *captions[stage - 1];
}

// The caption in the player's language; the record's own text where the table has none.
std::string Caption(const MeiriBean& task, const StageCondition& c) {
  using C = StageCondition::Counter;
  // The record's own caption is handed to T as the fallback, and is empty when the record has
  // none.
  const std::string saved = StageCaption(task, Stage(task)).value_or("");
  switch (c.counter) {
    case C::Jilu:
      // This counter runs in seconds while the caption speaks of minutes, so a need of 600 is
      // shown as 10. The division drops a part minute.
      return screens::WithNumber(screens::T("Online", saved), c.needed / 60);
    case C::UpCisu:
      return screens::WithNumber(screens::T("UpgradeTimes", saved), c.needed);
    case C::GuanqiaMr:
      return screens::WithNumber(screens::T("ClearLevels", saved), c.needed);
    case C::JishaBoss:
      return screens::WithNumber(screens::T("KillBosses", saved), c.needed);
  }
  return saved;
}

// Without an ErrorManager the refusal is silent; the claim is still turned down, because the
// caller returns either way.
void Refuse(const char* key, const char* fallback) {
  if (ErrorManager::instance) ErrorManager::instance->genterError(screens::T(key, fallback));
}

}  // namespace

// Clears the pointer only while it still names this object, so destroying an old screen after a
// new one was created leaves the new one reachable.
void TaskManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Reaching the needed count exactly is enough. A finished task is ruled out first, because its
// stage stays at 6 and its counter may still meet that stage's need.
bool TaskManager::CanClaim(const MeiriBean& task, const PlayerSave& record) {
  if (task.lingquWan) return false;
  const StageCondition c = StagedTaskCondition(Kind(task), Stage(task));
  return CounterValue(record, c.counter) >= c.needed;
}

// Works from the record alone, so it needs no task screen to exist. An empty list gives false.
bool TaskManager::AnythingToClaim() {
  const PlayerSave& r = Record();
  return std::any_of(r.taskList.begin(), r.taskList.end(),
                     [&r](const MeiriBean& t) { return CanClaim(t, r); });
}

void TaskManager::OpenLayer() {
  initTask();
  UIBase::OpenLayer();
}

// Row i shows task i, the same index getBaoshi takes from the row's button. Rows beyond the end of
// the record's list are hidden and keep their old contents.
void TaskManager::initTask() {
  const PlayerSave& r = Record();
  for (std::size_t i = 0; i < taskList.size(); ++i) {
    RenwuZilei& row = taskList[i];
    const bool listed = i < r.taskList.size();
    if (row.root) row.root->set_active(listed);
    if (listed) chuliMiaoshuXianshi(row, r.taskList[i]);
  }
}

void TaskManager::chuliMiaoshuXianshi(RenwuZilei& row, const MeiriBean& task) {
  const PlayerSave& r = Record();
  const int kind = Kind(task);
  const int stage = Stage(task);
  const StageCondition c = StagedTaskCondition(kind, stage);
  const int value = CounterValue(r, c.counter);
  if (row.tubiao) row.tubiao->picture = engine::Picture(kRewardIcons[kind]);
  if (row.rewardIcon) row.rewardIcon->picture = engine::Picture(kRewardIcons[kind]);
  if (row.shuzhi) row.shuzhi->text = "X " + std::to_string(StageReward(task, stage));
  if (row.miaoshu) row.miaoshu->text = Caption(task, c);
  // The last claim leaves currJieduan at 6, so a finished row still shows the sixth stage's
  // caption and reward; only this text tells that it is done.
  if (row.jieduan)
    row.jieduan->text = task.lingquWan ? screens::T("Done", "已完成")
                                       : screens::WithNumber(screens::T("StageNumber", "阶段 {0}/6"), stage);
  if (row.jindu) row.jindu->fill_amount = std::clamp(static_cast<float>(value) / c.needed, 0.0f, 1.0f);
  // Seconds are shown as whole minutes, as the captions count them.
  const bool minutes = c.counter == StageCondition::Counter::Jilu;
  // Capped before the division, so the text never runs past the need. With 95 seconds of 300 it
  // reads 1/5 while the bar stands at about 0.32; with 700 seconds it reads 5/5.
  const int shown = std::min(value, c.needed) / (minutes ? 60 : 1);
  if (row.jinduText)
    row.jinduText->text = std::to_string(shown) + "/" + std::to_string(c.needed / (minutes ? 60 : 1));
  if (row.tishi) row.tishi->set_active(CanClaim(task, r));
}

// One press pays one stage. The counter is not reduced, so if it already meets the next stage too,
// the redrawn row can be claimed again at once.
void TaskManager::getBaoshi(int row) {
  ui_kit::PlayClick();
  PlayerSave& r = Record();
  if (row < 0 || row >= static_cast<int>(r.taskList.size())) return;
  MeiriBean& task = r.taskList[row];
  if (task.lingquWan) {
    Refuse("TaskDoneToday", "You have completed today's task");
    return;
  }
  if (!CanClaim(task, r)) {
    Refuse("InsufficientConditions", "Insufficient conditions");
    return;
  }
  // Read before currJieduan moves on, so the payment is for the stage just reached and not the
  // next one.
  const int stage = Stage(task);
  PayInto(kPaysInto[Kind(task)], StageReward(task, stage));
  if (stage < 6) {
    task.currJieduan = stage + 1;
  } else {
    task.lingquWan = true;
  }
  DailyTally::Get().tasksClaimed += 1;
  // PayInto leaves saving to its caller. Saving after both the payment and the stage change puts
  // the two in the same save, so a reload cannot offer the paid stage again.
  PlayerDataManager::Instance().SaveData();
  initTask();
  PlayerMsgData::RefreshBalances();
}

void TaskManager::closeButton() {
  ui_kit::PlayClick();
  CloseLayer();
}
