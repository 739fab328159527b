/*
 * Copies constant rows into a save record and tells which counter, at what value, completes a
 * stage. FillTaskList writes the row index into `renwuMj`, and StagedTaskCondition later uses that
 * number to pick the row of kConditions. The counter it returns goes to CounterValue, whose result
 * can be compared with `needed`.
 */
#include "save/static_tables.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

struct StagedRow {
  std::array<const char*, 6> captions;
  std::array<int, 6> rewards;
};
// Row 0 pays coins, row 1 diamonds, row 2 stamina.
constexpr StagedRow kStagedRows[] = {
    {{"在线 2 分钟", "在线 5 分钟", "在线 10 分钟", "在线 20 分钟", "在线 30 分钟", "在线 60 分钟"},
     {200, 600, 1200, 2000, 2000, 4000}},
    {{"升级 1 次", "升级 5 次", "升级 10 次", "升级 15 次", "升级 20 次", "升级 25 次"}, {1, 1, 1, 1, 1, 1}},
    {{"通过 1 关", "通过 2 关", "杀掉 1 Boss", "通过 5 关", "通过 8 关", "杀掉 2 Boss"}, {5, 5, 5, 5, 5, 10}},
};

constexpr const char* kTips[] = {
    "优先消灭具有治疗能力的病毒", "升级武器可以迅速增强消灭病毒的力量", "爆炸病毒有机会产生道具",
    "使用钻石解锁更多次级武器",   "病毒体积越小，传播速度越快",
};

constexpr int kBingduSlots = 17;

using C = StageCondition::Counter;
// Parallel to kStagedRows, cell by cell, so edit both together: the caption for 2 minutes online
// and its 120 seconds both sit at [0][0].
constexpr StageCondition kConditions[3][6] = {
    {{C::Jilu, 120}, {C::Jilu, 300}, {C::Jilu, 600}, {C::Jilu, 1200}, {C::Jilu, 2400}, {C::Jilu, 3600}},
    {{C::UpCisu, 1}, {C::UpCisu, 5}, {C::UpCisu, 10}, {C::UpCisu, 15}, {C::UpCisu, 20}, {C::UpCisu, 25}},
    {{C::GuanqiaMr, 1},
     {C::GuanqiaMr, 2},
     {C::JishaBoss, 1},
     {C::GuanqiaMr, 5},
     {C::GuanqiaMr, 8},
     {C::JishaBoss, 2}},
};

// `shangxian` is the target in the task's own unit: 900 seconds for the 15 minutes online, 2 for
// two levels.
struct ActivityRow {
  int renwuId;
  const char* biaoti;
  double shangxian;
};
constexpr ActivityRow kActivityRows[] = {
    {0, "每日登录", 1}, {1, "在线15分钟", 900}, {2, "通过 2 关", 2}, {3, "观看一次广告", 1}};

}  // namespace

bool FillTaskList(PlayerSave& record) {
  if (!record.taskList.empty()) return false;
  for (int i = 0; i < 3; ++i) {
    const StagedRow& row = kStagedRows[i];
    MeiriBean task;
    task.id = i;
    task.renwuMj = i;
    task.currJieduan = 1;
    task.lingquWan = false;
    // The bean has numbered fields instead of arrays, so these pointers, in stage order, let one
    // loop fill them; index 0 is stage 1.
    SaveString* captions[] = {&task.jieduanBt1, &task.jieduanBt2, &task.jieduanBt3,
                              &task.jieduanBt4, &task.jieduanBt5, &task.jieduanBt6};
    int* rewards[] = {&task.jieduanjiangli1, &task.jieduanjiangli2, &task.jieduanjiangli3,
                      &task.jieduanjiangli4, &task.jieduanjiangli5, &task.jieduanjiangli6};
    for (int s = 0; s < 6; ++s) {
      *captions[s] = row.captions[s];
      *rewards[s] = row.rewards[s];
    }
    record.taskList.push_back(task);
  }
  return true;
}

bool FillSuijiCitiao(PlayerSave& record) {
  if (!record.suijiCitiao.empty()) return false;
  record.suijiCitiao.assign(std::begin(kTips), std::end(kTips));
  return true;
}

bool FillBingduMsgList(PlayerSave& record) {
  if (!record.bingduMsgList.empty()) return false;
  BingduBean placeholder;
  placeholder.bingduName = "?";
  record.bingduMsgList.assign(kBingduSlots, placeholder);
  return true;
}

std::vector<NewMeiriBean> ActivityTaskTable() {
  std::vector<NewMeiriBean> tasks;
  for (const ActivityRow& row : kActivityRows) {
    NewMeiriBean task;
    task.renwuId = row.renwuId;
    task.rentuBiaoti = row.biaoti;
    task.shangxian = row.shangxian;
    tasks.push_back(task);
  }
  return tasks;
}

StageCondition StagedTaskCondition(int renwuMj, int stage) {
  // Out-of-range arguments are clamped, not refused: (2, 7) reads row 2, stage 6, giving JishaBoss
  // 2. Subtracting 1 turns the stage into a column index.
  return kConditions[std::clamp(renwuMj, 0, 2)][std::clamp(stage, 1, 6) - 1];
}

int CounterValue(const PlayerSave& record, StageCondition::Counter counter) {
  switch (counter) {
    case C::Jilu:
      return record.jilu;
    case C::UpCisu:
      return record.upCisu;
    case C::GuanqiaMr:
      return record.guanqiaMr;
    case C::JishaBoss:
      return record.jishaBoss;
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // about an unhandled new counter.
  return 0;
}
