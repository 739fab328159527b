// The title: the loading bar's percentage, the menu shown when loading completes, the
// background's swing, the stamina window of a start without stamina, and the result card's
// tips.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui_elements.h"
#include "foundation/named_pools.h"
#include "player/virus_player_data_adapter.h"
#include "save/player_msg_data.h"
#include "tests/ui/panel_world.h"
#include "ui/progress_widgets.h"
#include "ui/ui_settle_panel.h"
#include "ui/ui_tittle_panel.h"

namespace {

TEST(Title, TheLoadingBarTruncatesItsPercentageAndShowsTheMenuAtTheEnd) {
  PanelWorld w;
  auto& title = *UITittlePanel::instance;
  EXPECT_EQ(title._progressNum->text, "0%");
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{0.5f, "50%"}, Case{0.999f, "99%"}}) {
    title.SetLoadingBar(c.value);
    EXPECT_EQ(title._progressNum->text, c.text);
    EXPECT_FLOAT_EQ(title._progressBar->fill_amount, c.value);
  }
  EXPECT_FALSE(w.visible("StartButton"));
  EXPECT_FALSE(w.record().isjiazaiguo);
  title.SetLoadingBar(1);
  EXPECT_EQ(title._progressNum->text, "100%");
  EXPECT_TRUE(w.visible("StartButton"));
  EXPECT_FALSE(title._progressBg->active_self());
  EXPECT_TRUE(w.record().isjiazaiguo);
}

TEST(Title, TheBackgroundSwingsWithinFifteenDegreesEitherWay) {
  PanelWorld w;
  w.to_title();
  auto& title = *UITittlePanel::instance;
  ASSERT_TRUE(title._isRotate);
  float low = 0, high = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    w.step();
    float a = title._rotateBg->transform().local_rotation();
    low = std::min(low, a);
    high = std::max(high, a);
  }
  EXPECT_GT(high, 14.5f);
  EXPECT_LT(high, 15.5f);
  EXPECT_LT(low, -14.5f);
  EXPECT_GT(low, -15.5f);
}

// The menu's counters: the shot power every frame, the balances whenever they are refreshed,
// each in the compact number form.
TEST(Title, TheMenuShowsTheShotPowerAndTheBalances) {
  PanelWorld w("zh-CN", true);
  w.to_title();
  auto text = [&](const char* box) {
    return w.find("Text", w.find(box))->get_component<engine::UiText>()->text;
  };
  EXPECT_EQ(text("Atk"), std::to_string(VirusPlayerDataAdapter::GetShootPower()));
  VirusPlayerDataAdapter::setShootPower(9);
  w.step();
  EXPECT_EQ(text("Atk"), "9");
  EXPECT_TRUE(w.visible("Atk"));

  w.record().zhuanshi = 12345;
  w.record().tilizhi = 27;
  PlayerMsgData::RefreshBalances();
  EXPECT_EQ(text("TitleZhuanshi"), "12.3K");
  EXPECT_EQ(text("Tili"), "27");
}

TEST(Title, StartingWithoutStaminaKeepsTheMenuAndOffersTheStaminaWindow) {
  PanelWorld w;
  w.to_title();
  w.record().tilizhi = 2;
  ASSERT_TRUE(w.tap("StartButton"));
  EXPECT_EQ(w.mrg->State(), VirusGameState::Upgrade);
  EXPECT_TRUE(w.visible("StartButton"));
  EXPECT_TRUE(w.visible("TiliDuihuan"));
  EXPECT_FALSE(w.tap("StartButton"));  // the window's backdrop covers the menu
  ASSERT_TRUE(w.tap("Close", w.find("TiliDuihuan")));
  EXPECT_FALSE(w.visible("TiliDuihuan"));
  EXPECT_EQ(w.record().tilizhi, 2);
}

TEST(Title, AFloatingTipRisesFromTheShipAndGoes) {
  PanelWorld w;
  w.start_run();
  w.mrg->showTips("火力升级");
  engine::GameObject* tip = w.find("FloatTip");
  ASSERT_TRUE(tip);
  float y0 = tip->get_component<engine::RectTransform>()->anchored_position.y;
  w.step_seconds(0.5);
  EXPECT_GT(tip->get_component<engine::RectTransform>()->anchored_position.y, y0);
  w.step_seconds(0.6);
  EXPECT_EQ(w.find("FloatTip"), nullptr);
}

// In the game the tips come from the effect pool and go back to it when they have faded.
TEST(Title, AFloatingTipComesFromTheEffectPoolAndGoesBack) {
  PanelWorld w;
  auto& pools = w.scene().create("EffectPools").add_component<EffectPools>();
  pools._originCount = 2;
  RegisterFloatTipTemplate(w.scene());
  w.start_run();
  ASSERT_EQ(pools.IdleCount("FloatTip"), 2);
  w.mrg->showTips("火力升级");
  EXPECT_EQ(pools.IdleCount("FloatTip"), 1);
  engine::GameObject* tip = w.find("FloatTip");
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->get_component<engine::UiText>()->text, "火力升级");
  EXPECT_EQ(tip->parent(), ComboM::instance->shengcWz);
  w.step_seconds(1.1);
  EXPECT_EQ(pools.IdleCount("FloatTip"), 2);
  EXPECT_FALSE(tip->active_self());
  w.mrg->showTips("射速升级");  // the next one comes from the pool too: nothing new is made
  EXPECT_EQ(pools.IdleCount("FloatTip"), 1);
  w.step_seconds(1.1);
  EXPECT_EQ(pools.IdleCount("FloatTip"), 2);
}

TEST(SettleTips, PiecesEndAtEverySlashAndTheTailIsDropped) {
  using V = std::vector<std::string>;
  EXPECT_EQ(UISettlePanel::SplitTips("a/b\n/c\r\n/"), (V{"a", "b", "c"}));
  EXPECT_EQ(UISettlePanel::SplitTips("one/two"), (V{"one"}));
  EXPECT_EQ(UISettlePanel::SplitTips("no slash"), V{});
}

}  // namespace
