// The daily lottery: two draws a launch, each paying at once through its result, and the
// check that opens it at most once a calendar day.
#include <gtest/gtest.h>

#include "meta/daily_tally.h"
#include "meta/meiri_choujaing_jiemian.h"
#include "save/player_msg_data.h"
#include "tests/ui/panel_world.h"
#include "ui/error_manager.h"

namespace {

TEST(Lottery, TwoDrawsPayAndAThirdIsRefused) {
  PanelWorld w;
  w.record().jici = 0;
  w.record().shangciTime = "";
  w.to_title();  // the title's first look opens the lottery
  auto& lottery = *MeiriChoujaingJiemian::instance;
  ASSERT_TRUE(lottery.IsOpen());
  w.step_seconds(0.6);
  for (int draw = 1; draw <= 2; ++draw) {
    SCOPED_TRACE(draw);
    const PlayerSave before = w.record();
    ASSERT_TRUE(w.tap("Draw"));
    ASSERT_TRUE(w.step_until([] { return ChoujiangJiesuan::instance->IsOpen(); }, 3));
    const auto& result = *ChoujiangJiesuan::instance;
    if (result.choujiang == ChoujiangJiesuan::choujiangType::zhuanshi) {
      EXPECT_TRUE(result.amount == 1 || result.amount == 2) << result.amount;
      EXPECT_EQ(w.record().zhuanshi, before.zhuanshi + result.amount);
    } else {
      EXPECT_TRUE(result.amount >= 500 && result.amount <= 4999) << result.amount;
      EXPECT_EQ(w.record().jinbi, before.jinbi + result.amount);
    }
    w.step_seconds(0.6);
    ASSERT_TRUE(w.tap("Ok", w.find("ChoujiangJiesuan")));
    w.step_seconds(0.6);
  }
  ASSERT_TRUE(w.tap("Draw"));
  EXPECT_EQ(ErrorManager::instance->LastTip(), "机会不足");
  EXPECT_EQ(DailyTally::Get().lotteryDraws, 2);
}

TEST(Lottery, TheCheckOpensItOnceACalendarDayAfterTheFirstSkip) {
  PanelWorld w;
  w.record().jici = 1;
  w.record().shangciTime = "";
  auto& lottery = *MeiriChoujaingJiemian::instance;
  PlayerMsgData::isTanchuChoujiang();  // the first check only counts down
  EXPECT_EQ(w.record().jici, 0);
  EXPECT_FALSE(lottery.IsOpen());

  struct Case {
    const char* last;
    bool opens;
  };
  // The test clock reads 2026-12-23.
  const Case cases[] = {
      {"2026-12-23 08:00:00", false},  // already today
      {"2026-12-22 23:59:00", true},   // yesterday
      {"2025-12-31 10:00:00", true},   // a later month and day, but last year
      {"not a date", true},            // an unreadable mark does not block the day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    lottery.CloseLayer();
    w.step_seconds(0.6);
    w.record().shangciTime = c.last;
    PlayerMsgData::isTanchuChoujiang();
    EXPECT_EQ(lottery.IsOpen(), c.opens);
    if (c.opens) {
      EXPECT_EQ(w.record().shangciTime.value_or("").substr(0, 10), "2026-12-23");
    }
  }
}

}  // namespace
