// The fixed tables the player-info component writes at start: only into empty lists, on disk
// at once, and with the stage captions and rewards the tasks pay by.
#include "save/static_tables.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "tests/support/test_world.h"

namespace {

// The record goes into the live data before the component exists, because the step is what runs
// its start. Dropping the instance then makes the returned copy come from the saved file, so a
// table filled only in memory would not pass.
PlayerSave StartWith(TestWorld& world, const PlayerSave& record) {
  PlayerDataManager::Instance().Data = record;
  world.scene().create("PlayerMsgData").add_component<PlayerMsgData>();
  world.step();
  PlayerDataManager::ResetInstance();  // read back as the next launch would
  return PlayerDataManager::Instance().Data;
}

TEST(StaticTables, ANewRecordGetsEveryTableAtStart) {
  TestWorld world;
  const PlayerSave r = StartWith(world, PlayerSave{});
  // The sizes are asserted, not just expected, because the lines after them index into the lists.
  ASSERT_EQ(r.taskList.size(), 3u);
  EXPECT_EQ(r.taskList[0].jieduanBt1, "在线 2 分钟");
  EXPECT_EQ(r.taskList[0].jieduanjiangli6, 4000);
  EXPECT_EQ(r.taskList[1].jieduanBt6, "升级 25 次");
  EXPECT_EQ(r.taskList[2].jieduanBt3, "杀掉 1 Boss");
  EXPECT_EQ(r.taskList[2].jieduanjiangli6, 10);
  // Each row's id and renwuMj equal its index, and stages count from 1, not 0.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.taskList[i].id, i);
    EXPECT_EQ(r.taskList[i].renwuMj, i);
    EXPECT_EQ(r.taskList[i].currJieduan, 1);
  }
  ASSERT_EQ(r.suijiCitiao.size(), 5u);
  EXPECT_EQ(r.suijiCitiao.front(), "优先消灭具有治疗能力的病毒");
  ASSERT_EQ(r.bingduMsgList.size(), 17u);
  EXPECT_EQ(r.bingduMsgList[16].bingduName, "?");
  EXPECT_EQ(r.bingduMsgList[16].maxYijq, 500);
  EXPECT_EQ(r.citiaoList.size(), 13u);  // the perks too, before the first perk choice
}

TEST(StaticTables, ListsThatHoldSomethingAreKeptAndEmptyOnesFilledAgain) {
  TestWorld world;
  PlayerSave before;
  // Stage 6 and a set lingquWan differ from a new row's values, so refilling this list would show
  // in the comparison below.
  MeiriBean advanced;
  advanced.currJieduan = 6;
  advanced.lingquWan = true;
  before.taskList.assign(3, advanced);
  before.suijiCitiao.clear();
  const PlayerSave r = StartWith(world, before);
  EXPECT_EQ(r.taskList, before.taskList);
  EXPECT_EQ(r.suijiCitiao.size(), 5u);
}

TEST(StaticTables, StageConditionsFollowEachTasksCounter) {
  using C = StageCondition::Counter;
  struct Case {
    int renwuMj, stage;
    C counter;
    int needed;
  };
  // Jilu counts seconds: the first stage's caption asks for 2 minutes, hence 120. Task 2 switches
  // counters midway, from GuanqiaMr at stage 2 to JishaBoss at stage 3, whose caption asks for 1
  // boss.
  const Case cases[] = {{0, 1, C::Jilu, 120},    {0, 6, C::Jilu, 3600},   {1, 2, C::UpCisu, 5},
                        {2, 2, C::GuanqiaMr, 2}, {2, 3, C::JishaBoss, 1}, {2, 6, C::JishaBoss, 2}};
  for (const Case& c : cases) {
    const StageCondition got = StagedTaskCondition(c.renwuMj, c.stage);
    EXPECT_EQ(got.counter, c.counter) << c.renwuMj << "/" << c.stage;
    EXPECT_EQ(got.needed, c.needed) << c.renwuMj << "/" << c.stage;
  }
}

}  // namespace
