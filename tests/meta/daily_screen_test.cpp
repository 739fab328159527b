// The daily screen as a player uses it from the title: the calendar's cells and bars, a
// diamond a day and a refused second claim, the track's milestones, the bounty's claim and
// the seven-day gift, the activity tasks that pay once and leave the list, and the ad task a
// watched ad completes.
#include <gtest/gtest.h>

#include "engine/ui_elements.h"
#include "meta/qiandao_calendar.h"
#include "meta/qiandao_manager.h"
#include "presentation/rewarded_ad.h"
#include "save/player_msg_data.h"
#include "save/static_tables.h"
#include "tests/ui/panel_world.h"
#include "ui/error_manager.h"

namespace {

TEST(QiandaoCalendarCells, GroupsOfFiveMaskTheDaysBeforeTheNextOne) {
  struct Case {
    int tianshu, tongji;
    int firstDay, nextCell;
    float dayBar, trackBar;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0.2f, 0},         // a new player: day 1 waits in the first cell
      {4, 4, 1, 4, 1.0f, 4 / 35.f},  // the last cell of the first group
      {5, 5, 6, 0, 0.2f, 5 / 35.f},  // a new group starts
      {7, 7, 6, 2, 0.6f, 7 / 35.f},
      {-3, 40, 1, 0, 0.2f, 1},  // a damaged count reads as none; the track stays full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tianshu);
    const QiandaoCalendar cal = QiandaoCalendar::For(c.tianshu, c.tongji);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(cal.days[k], c.firstDay + k);
      EXPECT_EQ(cal.claimed[k], k < c.nextCell) << "cell " << k;
    }
    EXPECT_EQ(cal.nextCell, c.nextCell);
    EXPECT_FLOAT_EQ(cal.dayBar, c.dayBar);
    EXPECT_FLOAT_EQ(cal.trackBar, c.trackBar);
  }
}

class DailyScreen : public ::testing::Test {
 protected:
  DailyScreen() {
    w.record().newTaskList = ActivityTaskTable();
    w.record().xuanshang = XuanshangBean{1, 3, 9, 10};
    w.to_title();
  }
  void Open() {
    ASSERT_TRUE(w.tap("DailyButton"));
    w.step_seconds(0.6);
    ASSERT_TRUE(QiandaoManager::instance->IsOpen());
  }
  // Confirms the diamond popup so the screen below takes taps again.
  void Confirm() {
    w.step_seconds(0.6);
    ASSERT_TRUE(w.tap("Ok", w.find("QiandaoJiesuanJiemian")));
    w.step_seconds(0.6);
  }
  std::string LastTip() const { return ErrorManager::instance->LastTip(); }
  std::string Text(const char* name, const char* under) {
    return w.find(name, w.find(under))->get_component<engine::UiText>()->text;
  }

  PanelWorld w;
};

TEST_F(DailyScreen, OneDiamondADayAndASecondClaimTheSameDayIsRefused) {
  w.record().qiandaoTianshu = 7;
  w.record().tongjiZhou = 7;
  Open();
  EXPECT_EQ(Text("Tian", "Cell0"), "6 日");
  EXPECT_TRUE(w.visible("Zhezhao") &&
              w.find("Zhezhao", w.find("Cell1", w.find("QiandaoManager")))->active_self());
  EXPECT_FALSE(w.find("Zhezhao", w.find("Cell2", w.find("QiandaoManager")))->active_self());

  ASSERT_TRUE(w.tap("QiandaoClaim"));
  EXPECT_EQ(w.record().zhuanshi, 1);
  EXPECT_EQ(w.record().qiandaoTianshu, 8);
  EXPECT_TRUE(w.record().isJinriQiandao);
  EXPECT_EQ(Text("Text", "TitleZhuanshi"), "1");  // the title's balance follows at once
  Confirm();
  EXPECT_TRUE(w.find("Zhezhao", w.find("Cell2", w.find("QiandaoManager")))->active_self());

  ASSERT_TRUE(w.tap("QiandaoClaim"));
  EXPECT_EQ(LastTip(), "今日奖励已领取");
  EXPECT_EQ(w.record().zhuanshi, 1);
  EXPECT_EQ(w.record().qiandaoTianshu, 8);
  // What was paid is on disk, not only in memory.
  PlayerDataManager::ResetInstance();
  EXPECT_EQ(PlayerDataManager::Instance().Data.zhuanshi, 1);
}

TEST_F(DailyScreen, TheTrackCountsAMilestoneOnTheSeventhTwentyFirstAndLastDay) {
  for (int before : {6, 20, 34, 7}) {
    SCOPED_TRACE(before);
    w.record().tongjiZhou = before;
    w.record().qiandaoZhou = 0;
    w.record().isJinriQiandao = false;
    QiandaoManager::instance->PlayerAdqiandaoRi();
    EXPECT_EQ(w.record().qiandaoZhou, IsTrackMilestone(before + 1) ? 1 : 0);
  }
}

TEST_F(DailyScreen, TheBountyPaysOnceItsTenKillsAreMade) {
  Open();
  ASSERT_TRUE(w.tap("XuanshangClaim"));
  EXPECT_EQ(LastTip(), "今日击杀数还不够哦");
  EXPECT_EQ(w.record().zhuanshi, 0);

  w.record().xuanshang->needJisha = 10;
  QiandaoManager::instance->initXuanshang();
  ASSERT_TRUE(w.tap("XuanshangClaim"));
  EXPECT_EQ(w.record().zhuanshi, 3);
  EXPECT_TRUE(w.record().islingquXuanshang);
  Confirm();
  ASSERT_TRUE(w.tap("XuanshangClaim"));
  EXPECT_EQ(LastTip(), "今日奖励已领取");
  EXPECT_EQ(w.record().zhuanshi, 3);
}

TEST_F(DailyScreen, AnActivityTaskPaysWhenDoneAndLeavesTheList) {
  w.record().newTaskList[2].dangqianJindu = 1;  // one level of two
  Open();
  ASSERT_TRUE(w.tap("TaskGet3"));
  EXPECT_EQ(LastTip(), "条件未达成哦~");
  EXPECT_EQ(w.record().newTaskList.size(), 4u);

  w.record().newTaskList[2].dangqianJindu = 2;
  QiandaoManager::instance->initMeiriRenwu();
  ASSERT_TRUE(w.tap("TaskGet3"));
  EXPECT_EQ(w.record().zhuanshi, 1);
  ASSERT_EQ(w.record().newTaskList.size(), 3u);
  EXPECT_EQ(w.record().newTaskList[2].renwuId, 3);
  Confirm();
  // The rows close up: the third row is now the ad task, the fourth is hidden.
  EXPECT_EQ(Text("Biaoti", "Renwu2"), "观看一次广告");
  EXPECT_FALSE(w.find("Renwu3")->active_self());
}

TEST_F(DailyScreen, ClosingMovesTheDaysReferenceTimeToNow) {
  w.record().dangtian = "2026-12-20 08:00:00";
  Open();
  ASSERT_TRUE(w.tap("Close", w.find("QiandaoManager")));
  PlayerDataManager::ResetInstance();
  // The test clock started at 10:15:00 and has run a few seconds since.
  EXPECT_EQ(PlayerDataManager::Instance().Data.dangtian.value_or("").substr(0, 16), "2026-12-23 10:15");
}

TEST_F(DailyScreen, TheSevenDayGiftPaysItsDayOnceAndTheDoubledSeventhStartsOver) {
  w.record().signTianshu = 2;
  Open();
  ASSERT_TRUE(w.tap("GiftClaim"));
  EXPECT_EQ(w.record().zhuanshi, 2);
  EXPECT_EQ(w.record().signTianshu, 3);
  ASSERT_TRUE(w.tap("GiftClaim"));  // once a day
  EXPECT_EQ(w.record().zhuanshi, 2);

  w.record().signTianshu = 7;
  w.record().isMeiriLQ = true;
  const int jinbi = w.record().jinbi;
  auto& ads = *GugeGuanggaoManager::instance;
  ads.ggType = GuanggaoType::qiandaoX2;  // the doubled claim's ad, watched
  ads.RequestAndLoadRewardedAd();
  EXPECT_EQ(w.record().jinbi, jinbi + 7000);
  EXPECT_EQ(w.record().zhuanshi, 2 + 10);
  EXPECT_EQ(w.record().signTianshu, 1);
  EXPECT_FALSE(w.record().isMeiriLQ);
}

TEST_F(DailyScreen, AWatchedAdCompletesTheAdTaskOnce) {
  Open();
  auto& ads = *GugeGuanggaoManager::instance;
  for (int watched = 0; watched < 2; ++watched) {
    ads.ggType = GuanggaoType::jiangliX3;  // any ad that pays
    ads.RequestAndLoadRewardedAd();
  }
  const NewMeiriBean& task = w.record().newTaskList[3];
  EXPECT_EQ(task.dangqianJindu, 1);
  EXPECT_TRUE(task.iswancheng);
  EXPECT_TRUE(w.find("Tishi", w.find("Renwu3"))->active_self());
}

}  // namespace
