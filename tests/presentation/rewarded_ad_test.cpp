// The rewarded-ad dispatch over the sponsor-card stand-in: the remembered purpose is granted
// once when the card has counted down in real time, a test purpose grants nothing, and a
// second request while the card shows replaces the purpose without a second card.
#include "presentation/rewarded_ad.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "presentation/sponsor_card_ad.h"
#include "tests/support/test_world.h"

namespace {

class RewardedAd : public ::testing::Test {
 protected:
  RewardedAd() {
    manager = &world.scene().create("Ads").add_component<GugeGuanggaoManager>();
    card = &InstallSponsorCardAd(world.context());
    GugeGuanggaoManager::SetHandler(GuanggaoType::jiangliX3, [this] { ++tripled; });
    GugeGuanggaoManager::SetHandler(GuanggaoType::fuhuo, [this] { ++revived; });
  }
  TestWorld world;
  GugeGuanggaoManager* manager = nullptr;
  SponsorCardAd* card = nullptr;
  int tripled = 0, revived = 0;
};

TEST_F(RewardedAd, TheCardCountsDownInRealTimeThenGrantsThePurposeOnce) {
  world.context().time().set_time_scale(0);
  manager->playGuanggao(GuanggaoType::jiangliX3);
  EXPECT_TRUE(card->Showing());
  EXPECT_TRUE(card->card->active_self());
  world.step_seconds(card->seconds - 0.1);
  EXPECT_EQ(tripled, 0);
  EXPECT_LT(card->Left(), 0.2f);
  world.step_seconds(0.2);
  EXPECT_EQ(tripled, 1);
  EXPECT_FALSE(card->card->active_self());
  world.step_seconds(5);
  EXPECT_EQ(tripled, 1);
  EXPECT_EQ(manager->ggType, GuanggaoType::jiangliX3);  // the purpose stays recorded
}

TEST_F(RewardedAd, ASecondRequestWhileTheCardShowsReplacesThePurpose) {
  manager->playGuanggao(GuanggaoType::jiangliX3);
  world.step_seconds(1);
  manager->playGuanggao(GuanggaoType::fuhuo);
  world.step_seconds(card->seconds);
  EXPECT_EQ(tripled, 0);
  EXPECT_EQ(revived, 1);
}

TEST_F(RewardedAd, ATestAdGrantsNothing) {
  manager->playGuanggao(GuanggaoType::test);
  world.step_seconds(card->seconds + 0.2);
  manager->RequestAndLoadRewardedAd();
  EXPECT_EQ(tripled + revived, 0);
}

// The G key is read in the fixed steps and asks for a test ad, which shows its card and pays
// nobody. (Read there, a press in one of the frames that run no fixed step goes unseen.)
TEST_F(RewardedAd, TheGKeyAsksForATestAd) {
  manager->ggType = GuanggaoType::jiangliX3;
  world.step();  // the next frame of 1/60 s completes a fixed step of 1/50 s
  world.context().input().inject_key(engine::Key::G, true);
  world.step();
  world.context().input().inject_key(engine::Key::G, false);
  EXPECT_EQ(manager->ggType, GuanggaoType::test);
  EXPECT_TRUE(card->Showing());
  world.step_seconds(card->seconds + 0.2);
  EXPECT_FALSE(card->Showing());
  EXPECT_EQ(tripled + revived, 0);
}

}  // namespace
