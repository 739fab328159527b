// A whole level played through the panels with taps: title, start, two waves with a perk
// between them, the reward, the coin burst into the total and back to the title; and the
// ways out of a death: revive, boosted revive after the sponsor card, give up. The spawner
// is the real one; without virus templates its waves stay empty and end by themselves.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/ui_elements.h"
#include "flow/reset_game_plan.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "meta/sw_buff_manager.h"
#include "player/virus_player_data_adapter.h"
#include "presentation/sponsor_card_ad.h"
#include "tests/ui/panel_world.h"
#include "ui/progress_widgets.h"
#include "ui/ui_coin_panel.h"
#include "ui/ui_main_panel.h"
#include "ui/ui_tittle_panel.h"
#include "waves/virus_mrg.h"

namespace {

void Raise(VirusGameState s) { Tool::EventManager::TriggerEvent(Events::VirusGameStateEvent(s)); }

class FullLevel : public ::testing::Test {
 protected:
  // The spawner notices the empty field, its banner runs, then the perk choice opens...
  void to_perk_choice() {
    ASSERT_TRUE(
        w.step_until([] { return !SwBuffManager::instance->IsOpen(); }));  // an earlier pick is closing
    ASSERT_TRUE(w.step_until([] { return SwBuffManager::instance->IsOpen(); }));
    w.step_seconds(0.5);
  }
  // ... or, after the last wave, the level is settled.
  void to_settlement() {
    ASSERT_TRUE(w.step_until([this] { return w.mrg->State() == VirusGameState::Settle; }));
  }
  PanelWorld w;
};

TEST_F(FullLevel, FromTheTitleToTheRewardAndBackWithTheCoinsSaved) {
  w.to_title();
  EXPECT_EQ(w.mrg->State(), VirusGameState::Upgrade);
  EXPECT_TRUE(w.visible("StartButton"));
  EXPECT_EQ(UITittlePanel::instance->_progressNum->text, "100%");
  const int stamina = w.record().tilizhi;

  ASSERT_TRUE(w.tap("StartButton"));
  w.step();
  EXPECT_EQ(w.mrg->State(), VirusGameState::GamePlay);
  EXPECT_EQ(w.record().tilizhi, stamina - 3);
  EXPECT_FALSE(w.visible("StartButton"));
  w.step_seconds(0.6);
  EXPECT_TRUE(UIMainPanel::instance->Shown());
  EXPECT_FALSE(UITittlePanel::instance->_isRotate);

  // Kills pay the level coin and fly coins into the HUD's counter.
  VirusGameDataAdapter::AddLevelCoin(120);
  Tool::EventManager::TriggerEvent(Events::UIVirusAddLevelCoinEvent({2, 3}));
  EXPECT_EQ(UIMainPanel::instance->CoinsInFlight(), 1);
  w.step_seconds(1.5);
  EXPECT_EQ(UIMainPanel::instance->CoinsInFlight(), 0);
  w.step_seconds(2);
  EXPECT_EQ(UIMainPanel::instance->_coinText->text, "120");

  EXPECT_FALSE(SwBuffManager::instance->IsOpen());
  to_perk_choice();
  EXPECT_EQ(splitfire::VirusMrg::Instance().boci, 1);
  ASSERT_TRUE(w.tap("Card2"));
  ASSERT_TRUE(w.tap("Ok"));
  ASSERT_EQ(JiangliTanchuangPlan::instance->citiaoB.size(), 1u);
  EXPECT_EQ(JiangliTanchuangPlan::instance->citiaoB[0], SwBuffManager::instance->citiaoList[1]);
  EXPECT_EQ(splitfire::VirusMrg::Instance().boci, 2);
  EXPECT_EQ(BociShow::instance->boci, 2);
  w.step_seconds(0.5);
  EXPECT_FALSE(SwBuffManager::instance->IsOpen());
  // The clear check stood still under the banner: the next wave gets its full two seconds.
  w.step_seconds(1.3);
  EXPECT_FALSE(w.visible("JiesuanTishi"));

  to_settlement();  // level 1 ends after its second wave
  EXPECT_FALSE(SwBuffManager::instance->IsOpen());
  w.step_seconds(1.3 + 0.5);
  ASSERT_TRUE(JiangliTanchuangPlan::instance->IsOpen());
  const int coins = VirusGameDataAdapter::GetCurLevelCoin();
  EXPECT_EQ(JiangliTanchuangPlan::instance->jinbiWenben->text, std::to_string(coins));
  EXPECT_EQ(JiangliTanchuangPlan::instance->jinbiBeishuWenben->text, std::to_string(coins * 3));

  ASSERT_TRUE(w.tap("Claim"));
  EXPECT_GE(UICoinPanel::instance->CoinsInFlight(), 10);  // the burst: 10 to 19 coins
  EXPECT_LE(UICoinPanel::instance->CoinsInFlight(), 19);
  w.step_seconds(1.6);
  EXPECT_EQ(w.mrg->State(), VirusGameState::ShowTitle);
  EXPECT_EQ(UICoinPanel::instance->CoinsInFlight(), 0);
  EXPECT_FALSE(UIMainPanel::instance->Shown());
  w.step_seconds(2);
  EXPECT_EQ(w.mrg->State(), VirusGameState::Upgrade);
  EXPECT_TRUE(w.visible("StartButton"));

  PlayerDataManager::ResetInstance();  // what is on disk
  EXPECT_EQ(w.record().jinbi, coins);
  EXPECT_EQ(w.record().currGuanqia, 2);
  EXPECT_EQ(w.record().tongguoCishu, 1);
}

TEST_F(FullLevel, OnAFifthLevelBothWavesOfferAPerkAndTheBossWaveShowsItsBar) {
  w.record().currGuanqia = 5;
  VirusGameDataAdapter::setLevel(5);
  w.start_run();
  EXPECT_TRUE(UIMainPanel::instance->kulouC->active_self());
  for (int wave = 1; wave <= 2; ++wave) {
    SCOPED_TRACE(wave);
    to_perk_choice();
    ASSERT_TRUE(w.tap("Ok"));
  }
  EXPECT_EQ(BociShow::instance->boci, 3);
  EXPECT_EQ(BociShow::instance->bociuWenben->text, "Boss");
  w.step_seconds(0.1);
  EXPECT_TRUE(w.visible("BossBar"));
  to_settlement();
  w.step_seconds(1.8);
  ASSERT_TRUE(JiangliTanchuangPlan::instance->IsOpen());
  EXPECT_FALSE(w.visible("BossBar"));
  EXPECT_EQ(w.record().currGuanqia, 6);
}

TEST_F(FullLevel, ATripledClaimPaysThreeTimesAfterTheSponsorCard) {
  w.start_run();
  VirusGameDataAdapter::AddLevelCoin(50);
  to_perk_choice();
  w.tap("Ok");
  to_settlement();
  w.step_seconds(1.8);
  ASSERT_TRUE(w.tap("ClaimX3"));
  auto* card = w.context().service<RewardedAdService>();
  ASSERT_TRUE(card && card->IsShowing());
  EXPECT_FALSE(w.tap("Claim"));  // the card covers the popup
  EXPECT_EQ(w.record().jinbi, 0);
  w.step_seconds(3.1);
  EXPECT_FALSE(card->IsShowing());
  EXPECT_EQ(w.record().jinbi, 150);
  w.step_seconds(1.6);
  EXPECT_EQ(w.mrg->State(), VirusGameState::ShowTitle);
}

TEST_F(FullLevel, DeathPausesThePlayUnderTheRevivePanelAndAPlainReviveGoesOn) {
  w.start_run();
  Raise(VirusGameState::GameOver);
  w.step();
  ASSERT_TRUE(ResetGamePlan::instance->IsOpen());
  EXPECT_EQ(w.context().time().time_scale(), 0);
  EXPECT_FALSE(w.ship->active_self());
  w.step_seconds(0.6);  // the panel grows in real time while the game stands
  EXPECT_NEAR(w.find("Content", &ResetGamePlan::instance->game_object())->transform().local_scale().x, 1,
              1e-3);

  ASSERT_TRUE(w.tap("Revive"));
  EXPECT_EQ(w.context().time().time_scale(), 1);
  EXPECT_TRUE(w.ship->active_self());
  EXPECT_FALSE(w.record().isKing);
  w.step_seconds(0.5);
  EXPECT_FALSE(ResetGamePlan::instance->IsOpen());
}

TEST_F(FullLevel, ABoostedReviveFiresTenShotsUntilTheLevelsReward) {
  w.start_run();
  Raise(VirusGameState::GameOver);
  w.step_seconds(0.5);
  ASSERT_TRUE(w.tap("SuperRevive"));
  w.step_seconds(1);
  EXPECT_FALSE(w.record().isKing);  // not before the ad was watched
  EXPECT_EQ(w.context().time().time_scale(), 0);
  w.step_seconds(2.1);
  EXPECT_TRUE(w.record().isKing);
  EXPECT_EQ(w.context().time().time_scale(), 1);
  w.step();
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 10);
  PlayerDataManager::ResetInstance();
  EXPECT_TRUE(w.record().isKing);  // saved

  to_perk_choice();
  w.tap("Ok");
  to_settlement();
  w.step_seconds(1.8);
  ASSERT_TRUE(JiangliTanchuangPlan::instance->IsOpen());
  EXPECT_FALSE(w.record().isKing);
  w.step();
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 2);
}

TEST_F(FullLevel, TheRevivePanelWaitsForAChoiceAndGivingUpReturnsToTheTitle) {
  w.start_run();
  Raise(VirusGameState::GameOver);
  w.step_seconds(30);  // a player who hesitates keeps the run
  ASSERT_TRUE(ResetGamePlan::instance->IsOpen());
  EXPECT_EQ(w.mrg->State(), VirusGameState::GameOver);
  ASSERT_TRUE(w.tap("GiveUp"));
  EXPECT_EQ(w.context().time().time_scale(), 1);
  w.step_seconds(0.6);
  EXPECT_EQ(w.mrg->State(), VirusGameState::ShowTitle);
  EXPECT_FALSE(w.record().playerDead);
  EXPECT_FALSE(UIMainPanel::instance->Shown());
  w.step_seconds(2);
  EXPECT_TRUE(w.visible("StartButton"));
  // The total-coin counter is back at the top of the title.
  EXPECT_NEAR(UICoinPanel::instance->_coinBg->get_component<engine::RectTransform>()->anchored_position.y,
              UITittlePanel::kCoinShownY, 1e-3);
}

}  // namespace
