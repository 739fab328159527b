// The staged tasks: a stage pays only once the day's counter has reached it, into the task's
// own balance, and moves the task on; the sixth stage finishes it for good.
#include <gtest/gtest.h>

#include "engine/ui_elements.h"
#include "meta/task_manager.h"
#include "save/player_msg_data.h"
#include "tests/ui/panel_world.h"
#include "ui/error_manager.h"

namespace {

class StagedTasks : public ::testing::Test {
 protected:
  StagedTasks() {
    w.to_title();  // the player-info component has written the three tasks by now
    EXPECT_EQ(w.record().taskList.size(), 3u);
  }
  void Open() {
    ASSERT_TRUE(w.tap("TaskButton"));
    w.step_seconds(0.6);
  }
  std::string Caption(int row) { return TaskManager::instance->taskList[row].miaoshu->text; }
  std::string LastTip() { return ErrorManager::instance->LastTip(); }
  PanelWorld w;
};

TEST_F(StagedTasks, TheOnlineStagePaysItsCoinsAtTwoMinutesAndNotBefore) {
  w.record().jilu = 119;
  w.record().jinbi = 0;
  Open();
  EXPECT_EQ(Caption(0), "在线 2 分钟");
  ASSERT_TRUE(w.tap("Get1"));
  EXPECT_EQ(LastTip(), "条件不足");
  EXPECT_EQ(w.record().taskList[0].currJieduan, 1);

  w.record().jilu = 120;
  ASSERT_TRUE(w.tap("Get1"));
  EXPECT_EQ(w.record().jinbi, 200);
  EXPECT_EQ(w.record().taskList[0].currJieduan, 2);
  EXPECT_EQ(Caption(0), "在线 5 分钟");
  PlayerDataManager::ResetInstance();
  EXPECT_EQ(PlayerDataManager::Instance().Data.taskList[0].currJieduan, 2);
}

TEST_F(StagedTasks, UpgradesPayADiamondPerStageAndLevelsPayStamina) {
  w.record().upCisu = 5;
  w.record().zhuanshi = 0;
  TaskManager& tasks = *TaskManager::instance;
  tasks.getBaoshi(1);
  tasks.getBaoshi(1);
  EXPECT_EQ(w.record().zhuanshi, 2);
  EXPECT_EQ(w.record().taskList[1].currJieduan, 3);
  tasks.getBaoshi(1);  // stage 3 wants ten
  EXPECT_EQ(w.record().zhuanshi, 2);

  w.record().guanqiaMr = 2;
  const int tili = w.record().tilizhi;
  tasks.getBaoshi(2);
  tasks.getBaoshi(2);
  EXPECT_EQ(w.record().tilizhi, tili + 10);
  tasks.getBaoshi(2);  // stage 3 counts bosses, not levels
  EXPECT_EQ(w.record().taskList[2].currJieduan, 3);
}

TEST_F(StagedTasks, TheSixthStageFinishesTheTaskAndARefusalThereCanBeRetried) {
  MeiriBean& boss = w.record().taskList[2];
  boss.currJieduan = 6;
  w.record().jishaBoss = 1;
  TaskManager& tasks = *TaskManager::instance;
  tasks.getBaoshi(2);
  EXPECT_EQ(LastTip(), "条件不足");
  EXPECT_FALSE(w.record().taskList[2].lingquWan);

  w.record().jishaBoss = 2;
  const int tili = w.record().tilizhi;
  tasks.getBaoshi(2);
  EXPECT_TRUE(w.record().taskList[2].lingquWan);
  EXPECT_EQ(w.record().tilizhi, tili + 10);
  tasks.getBaoshi(2);
  EXPECT_EQ(LastTip(), "今日任务已完成");
  EXPECT_EQ(w.record().tilizhi, tili + 10);
  EXPECT_FALSE(TaskManager::AnythingToClaim());
}

}  // namespace
