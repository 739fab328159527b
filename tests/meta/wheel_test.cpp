// The prize wheel: its draw's weights, a free spin that lands on the drawn prize and pays it
// through the popup, a press while it turns, the ad that later spins cost, the tripled claim.
#include <gtest/gtest.h>

#include <array>

#include "engine/random.h"
#include "meta/daily_tally.h"
#include "meta/zhuanpan_contorl.h"
#include "meta/zhuanpan_prizes.h"
#include "meta/zhuanpan_zilei_manager.h"
#include "presentation/rewarded_ad.h"
#include "tests/ui/panel_world.h"

namespace {

TEST(WheelDraw, TheOneDiamondPrizeComesUpTwiceAsOftenAsEachOther) {
  engine::Random random(11);
  // Slot 0 stays empty because prizes count from 1; the two range asserts run before the
  // increment, so a bad draw ends the test instead of writing outside the array.
  std::array<int, 7> seen{};
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) {
    const int z = DrawZhongjiangzhi(random);
    ASSERT_GE(z, 1);
    ASSERT_LE(z, 6);
    ++seen[z];
  }
  for (int z = 1; z <= 6; ++z) {
    // Prize 4 holds two of seven parts: 70000 draws should give about 20000 fours and 10000 of
    // each other prize, so the 5% band allows 1000 and 500 either way.
    const double expected = kDraws * (z == 4 ? 2.0 : 1.0) / 7.0;
    EXPECT_NEAR(seen[z], expected, expected * 0.05) << "prize " << z;
  }
}

class WheelScreen : public ::testing::Test {
 protected:
  WheelScreen() {
    w.to_title();
    // EXPECT, because a fatal gtest assertion cannot be used in a constructor.
    EXPECT_TRUE(w.tap("WheelButton"));
    w.step_seconds(0.6);
  }
  ZhuanpanContorl& wheel() { return *ZhuanpanContorl::instance; }
  PanelWorld w;
};

TEST_F(WheelScreen, TheFreeSpinLandsOnItsDrawnPrizeAndTheClaimPaysIt) {
  ASSERT_TRUE(wheel().IsOpen());
  ASSERT_TRUE(w.record().isMianfei);
  // A copy, since the record itself changes when the prize is paid.
  const PlayerSave before = w.record();
  ASSERT_TRUE(w.tap("Spin"));
  EXPECT_FALSE(w.record().isMianfei);
  EXPECT_TRUE(w.find("I18n_WatchAd")->active_self());  // the button's look for the next spin
  // The prize is already fixed at the press, before the wheel has turned, so the later checks
  // compare against this number.
  const int drawn = wheel().zhongjiangzhi;

  w.step_seconds(1);
  ASSERT_TRUE(w.tap("Spin"));  // while it turns: only the click
  EXPECT_EQ(wheel().zhongjiangzhi, drawn);
  EXPECT_EQ(DailyTally::Get().wheelSpins, 1);
  w.tap("Close", w.find("ZhuanpanContorl"));  // refused: the prize would be lost
  EXPECT_TRUE(wheel().IsOpen());

  ASSERT_TRUE(w.step_until([] { return ZhuanpanZileiManager::instance->IsOpen(); }, 6));
  EXPECT_EQ(wheel().Angle(), PrizeOf(drawn).angle);
  w.step_seconds(0.6);
  ASSERT_TRUE(w.tap("Get"));
  const ZhuanpanPrize& prize = PrizeOf(drawn);
  const PlayerSave& r = w.record();
  // The prize's kind picks which balance to compare; a kind other than zuanshi or jinbi is
  // measured on tilizhi.
  const int gained = prize.kind == RenwuMeiju::zuanshi ? r.zhuanshi - before.zhuanshi
                     : prize.kind == RenwuMeiju::jinbi ? r.jinbi - before.jinbi
                                                       : r.tilizhi - before.tilizhi;
  EXPECT_EQ(gained, prize.shuzhi);
  w.step_seconds(0.6);
  EXPECT_FALSE(wheel().IsOpen());
  // The flag is read again after the reset, so the spent free spin has to outlast the data object.
  PlayerDataManager::ResetInstance();
  EXPECT_FALSE(PlayerDataManager::Instance().Data.isMianfei);
}

TEST_F(WheelScreen, ASpinAfterTheFreeOneWaitsForAWatchedAd) {
  w.record().isMianfei = false;
  ASSERT_TRUE(w.tap("Spin"));
  EXPECT_FALSE(wheel().isZhuanpanxuanzhuan);
  EXPECT_EQ(GugeGuanggaoManager::instance->ggType, GuanggaoType::zhuanpan);
}

TEST_F(WheelScreen, TheTripledStaminaPrizeGivesThirty) {
  const int tili = w.record().tilizhi;
  auto& popup = *ZhuanpanZileiManager::instance;
  // The popup is filled directly, without a spin or an ad: 10 of nengliang tripled must add 30 to
  // tilizhi.
  popup.setMsg(RenwuMeiju::nengliang, 10);
  popup.OpenLayer();
  popup.getsX3();
  EXPECT_EQ(w.record().tilizhi, tili + 30);
}

}  // namespace
