// The daily rollover at start: the first start, the 24-hour rule for a new day (whatever the
// calendar says), what a new day resets and that it is on disk, an unreadable day, the
// bounty bands, and the counted seconds that drive the online-time task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "meta/qiandao_manager.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "save/static_tables.h"
#include "tests/support/test_world.h"

namespace {

// TestWorld's clock reads 2026-12-23 10:15:00.
constexpr const char* kNow = "2026-12-23 10:15:00";

class Rollover : public ::testing::Test {
 protected:
  Rollover()
      : capture_([this](engine::LogLevel level, std::string_view line) {
          if (level >= engine::LogLevel::Warning) problems.emplace_back(line);
        }) {}

  // A record that has played a while: slots filled, daily counters used up.
  static PlayerSave Played(const char* dangtian) {
    PlayerSave r;
    r.dangtian = dangtian;
    r.jilu = 1200;
    r.guanqiaMr = 4;
    r.jishaBoss = 2;
    r.upCisu = 3;
    r.isMianfei = false;
    r.isJinriQiandao = true;
    r.islingquXuanshang = true;
    r.isMeiriLQ = false;
    r.tilizhi = 57;
    r.suijiFeiji = 6;
    r.currGuanqia = 12;
    r.jinbi = 4321;
    r.xuanshang = XuanshangBean{3, 9, 7, 10};
    r.fuwuqiList.assign(9, FuwuqiBean{});
    return r;
  }
  void Store(const PlayerSave& r) {
    PlayerDataManager::Instance().Data = r;
    ASSERT_TRUE(PlayerDataManager::Instance().SaveData());
    PlayerDataManager::ResetInstance();
  }
  void Start() {
    daily = &world.scene().create("QiandaoManager").add_component<QiandaoManager>();
    world.scene().create("DataManager").add_component<DataManager>();
    world.step();
  }
  // The day's activity tasks as a new day leaves them: the login of this start counted.
  static std::vector<NewMeiriBean> TodaysTasks() {
    std::vector<NewMeiriBean> tasks = ActivityTaskTable();
    tasks[0].dangqianJindu = 1;
    tasks[0].iswancheng = true;
    return tasks;
  }
  // What the file holds now, read as the next launch would.
  static PlayerSave OnDisk() {
    PlayerDataManager::ResetInstance();
    return PlayerDataManager::Instance().Data;
  }
  static PlayerSave& Live() { return PlayerDataManager::Instance().Data; }

  TestWorld world;
  QiandaoManager* daily = nullptr;
  std::vector<std::string> problems;

 private:
  engine::ScopedLogCapture capture_;
};

TEST_F(Rollover, FirstStartFillsSlotsGivesTwentyStaminaAndOpensTheDailyScreenLater) {
  Start();
  const PlayerSave r = OnDisk();
  EXPECT_EQ(r.tilizhi, 20);  // not the new record's 30
  EXPECT_EQ(r.dangtian, kNow);
  EXPECT_TRUE(r.suijiFeiji >= 5 && r.suijiFeiji <= 7) << r.suijiFeiji;  // the record's own draw stays
  ASSERT_TRUE(r.xuanshang);
  EXPECT_EQ(r.xuanshang->baoshi, 3);  // level 1
  EXPECT_EQ(r.xuanshang->maxJisha, 10);

  ASSERT_EQ(r.fuwuqiList.size(), 9u);
  const double prices[] = {200, 30, 60, 80, 100, 120, 140, 160, 180};
  for (int id = 0; id < 9; ++id) {
    const FuwuqiBean& s = r.fuwuqiList[id];
    EXPECT_EQ(s, (FuwuqiBean{id, 1.0, 1.0, 1, 1, id == 0, prices[id]})) << "slot " << id;
  }

  EXPECT_EQ(r.newTaskList, TodaysTasks());
  EXPECT_FALSE(daily->IsOpen());
  world.step_seconds(0.25);
  EXPECT_TRUE(daily->IsOpen());
  EXPECT_TRUE(problems.empty());
}

TEST_F(Rollover, ANewDayIsTwentyFourHoursAfterTheLastOneWhateverTheCalendarSays) {
  struct Case {
    const char* dangtian;
    bool reset;
  };
  const Case cases[] = {
      {"2026-12-23 09:15:00", false},  // the same morning
      {"2026-12-22 23:50:00", false},  // across midnight, only 10 h 25 min
      {"2026-12-22 10:16:00", false},  // 23 h 59 min
      {"2026-12-22 10:15:00", true},   // 24 h 0 min
      {"2026-12-21 04:15:00", true},   // 30 h
      {"2026-12-24 08:00:00", false},  // in the future (the clock was set back)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dangtian);
    TestWorld fresh;  // each launch in its own world
    Store(Played(c.dangtian));
    fresh.scene().create("DataManager").add_component<DataManager>();
    fresh.step();
    const PlayerSave r = OnDisk();
    if (c.reset) {
      EXPECT_EQ(r.tilizhi, 20);
      EXPECT_EQ(r.dangtian, kNow);
    } else {
      EXPECT_EQ(r, Played(c.dangtian));
      EXPECT_EQ(Live(), Played(c.dangtian));
    }
  }
}

TEST_F(Rollover, ANewDayResetsTheDailyCountersAndSavesThem) {
  const PlayerSave before = Played("2026-12-22 08:00:00");
  Store(before);
  Start();
  const PlayerSave r = OnDisk();

  PlayerSave expected = before;
  expected.jilu = 0;
  expected.guanqiaMr = 0;
  expected.jishaBoss = 0;
  expected.upCisu = 0;
  expected.isMianfei = true;
  expected.isJinriQiandao = false;
  expected.isMeiriLQ = true;  // the seven-day gift's claim of the day
  expected.islingquXuanshang = false;
  expected.tilizhi = 20;  // set, not added to the 57
  expected.dangtian = kNow;
  EXPECT_TRUE(r.suijiFeiji >= 0 && r.suijiFeiji <= 6) << r.suijiFeiji;
  expected.suijiFeiji = r.suijiFeiji;
  ASSERT_TRUE(r.xuanshang);
  EXPECT_EQ(r.xuanshang->needJisha, 0);
  EXPECT_EQ(r.xuanshang->baoshi, 4);  // level 12
  EXPECT_TRUE(r.xuanshang->xuanshangId >= 0 && r.xuanshang->xuanshangId < 6);
  expected.xuanshang = r.xuanshang;
  expected.newTaskList = TodaysTasks();
  EXPECT_EQ(r, expected);

  world.step_seconds(0.25);
  EXPECT_TRUE(daily->IsOpen());
}

TEST_F(Rollover, AnUnreadableDayStartsANewDayKeepsTheRestAndSaysSoOnce) {
  PlayerSave before = Played("last tuesday");
  Store(before);
  Start();
  const PlayerSave r = OnDisk();
  EXPECT_EQ(r.tilizhi, 20);
  EXPECT_EQ(r.dangtian, kNow);  // readable from now on
  EXPECT_EQ(r.jinbi, before.jinbi);
  EXPECT_EQ(r.currGuanqia, before.currGuanqia);
  EXPECT_EQ(r.fuwuqiList, before.fuwuqiList);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("last tuesday"), std::string::npos) << problems[0];

  // The next launch the same day finds a good date and leaves the day alone.
  problems.clear();
  PlayerDataManager::ResetInstance();
  Start();
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(OnDisk(), r);
}

TEST_F(Rollover, TheBountyKeepsToTheBandOfTheLevel) {
  struct Case {
    int guanqia;
    int kinds;  // 0: past the last band
    int baoshi;
  };
  const Case cases[] = {{1, 2, 3}, {5, 2, 3}, {6, 4, 3}, {15, 6, 4}, {21, 10, 4}, {35, 14, 5}, {36, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guanqia);
    Live().currGuanqia = c.guanqia;
    std::vector<bool> seen(std::max(c.kinds, 1), false);
    for (int i = 0; i < 200; ++i) {
      DataManager::chongzhiXuanshang();
      const XuanshangBean b = *Live().xuanshang;
      EXPECT_EQ(b.baoshi, c.baoshi);
      EXPECT_EQ(b.maxJisha, 10);
      ASSERT_TRUE(b.xuanshangId >= 0 && b.xuanshangId < std::max(c.kinds, 1)) << b.xuanshangId;
      seen[b.xuanshangId] = true;
    }
    for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(seen[k]) << "kind " << k << " never drawn";
  }
}

TEST_F(Rollover, CountedSecondsCompleteTheOnlineTaskAndStopAfterTheHour) {
  PlayerSave r = Played(kNow);
  r.jilu = 898;
  r.guanqiaMr = 0;
  r.newTaskList = {{2, 1, "upgrades", 0, 5, false}, {1, 1, "online", 898, 900, false}};
  Store(r);
  Start();
  world.step_seconds(3.5);  // three counted seconds, away from a frame boundary
  PlayerSave d = OnDisk();
  EXPECT_EQ(d.jilu, 901);
  EXPECT_TRUE(d.newTaskList[1].iswancheng);
  EXPECT_EQ(d.newTaskList[1].dangqianJindu, 900);  // 899 and 901 counted, 900 completes it
  EXPECT_EQ(d.newTaskList[0], r.newTaskList[0]);

  Live().jilu = 3600;
  world.step_seconds(3.5);         // three counted seconds, away from a frame boundary
  EXPECT_EQ(OnDisk().jilu, 3601);  // the last counted second of the day
}

}  // namespace
