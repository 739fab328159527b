// The boss on a level-5 world: its bar follows its health down and goes on the killing blow,
// its colour flashes at random on hits, and its death stops the game, counts the kill in the
// record and the handbook and leaves two children; a clean-up counts nothing.
#include "enemy/boss_virus.h"

#include <gtest/gtest.h>

#include <set>

#include "enemy/boss_sprite.h"
#include "engine/context.h"
#include "engine/sprite.h"
#include "presentation/background_pictures.h"
#include "presentation/bubble_effect.h"
#include "presentation/build_presentation.h"
#include "presentation/tingdun.h"
#include "save/player_data_manager.h"
#include "tests/enemy/virus_world.h"
#include "ui/progress_widgets.h"

namespace splitfire::testing {
namespace {

class BossTest : public ::testing::Test {
 protected:
  BossTest() {
    auto& barObject = w.scene().create("BossBar");
    bar = &barObject.add_component<BossXueTiaoManager>();
    bar->xuetiao = &w.scene().create("xuetiao", &barObject);
    w.scene().create("Tingdun").add_component<Tingdun>();
    w.step();
    w.mrg->generBoss();
    for (BaseVirus* v : w.Live())
      if (auto* b = dynamic_cast<BossVirus*>(v)) boss = b;
  }

  PlayerSave& Record() { return PlayerDataManager::Instance().Data; }

  VirusWorld w{5};
  BossXueTiaoManager* bar = nullptr;
  BossVirus* boss = nullptr;
};

TEST_F(BossTest, TheBarFallsWithItsHealthAndGoesOnTheKillingBlow) {
  ASSERT_NE(boss, nullptr);
  const float total = static_cast<float>(boss->TotalHealth);
  EXPECT_FLOAT_EQ(bar->chushi, total);
  boss->Injured(1000, true);
  boss->Injured(500, false);
  EXPECT_FLOAT_EQ(bar->chushi, total - 1500);
  EXPECT_FLOAT_EQ(bar->chushi, boss->Health());

  // A heal raises the boss, not its bar.
  ICure healer;
  boss->StartCure(&healer, 200);
  EXPECT_FLOAT_EQ(boss->Health(), total - 1300);
  EXPECT_FLOAT_EQ(bar->chushi, total - 1500);
  EXPECT_TRUE(bar->xuetiao->active_self());

  boss->Injured(boss->Health(), true);
  EXPECT_TRUE(boss->IsDeath);
  EXPECT_FALSE(bar->xuetiao->active_self());
}

TEST_F(BossTest, HitsFlashARandomColourThatTheHealthDoesNotSet) {
  ASSERT_NE(boss, nullptr);
  // A ring of bubbles on the boss, as the presentation gives one to every virus born.
  RegisterBubbleTemplate(w.scene());
  BubbleEffectMrg::InitiOn(boss->game_object(), 0, 4, boss->CurColorLevel);
  const auto& bubbles = boss->game_object().get_component<BubbleEffectMrg>()->_bubbleObjects;
  ASSERT_FALSE(bubbles.empty());
  const auto* sprite = boss->game_object().get_component<BossVirusSprite>();
  ASSERT_NE(sprite, nullptr);
  std::set<int> seen;
  int changes = 0;
  for (int hit = 0; hit < 20; ++hit) {
    const int before = boss->CurColorLevel;
    boss->Injured(1, false);
    changes += boss->CurColorLevel != before;
    seen.insert(boss->CurColorLevel);
    EXPECT_EQ(sprite->Level(), boss->CurColorLevel);
    EXPECT_EQ(boss->game_object().get_component<engine::Sprite>()->picture.name,
              BossVirusSprite::PictureName(sprite->Look(), boss->CurColorLevel, w.context()));
    for (engine::GameObject* bubble : bubbles)
      EXPECT_EQ(bubble->get_component<engine::Sprite>()->picture.name,
                presentation_art::BubblePicture(boss->CurColorLevel))
          << "the bubbles follow each change";
  }
  EXPECT_GE(seen.size(), 4u) << "twenty tiny hits on a full boss still change its colour";
  EXPECT_GT(changes, 0);
}

TEST_F(BossTest, ItsDeathStopsTheGameCountsTheKillAndLeavesTwoChildren) {
  ASSERT_NE(boss, nullptr);
  Record().bingduMsgList.assign(17, BingduBean{});
  Record().bingduMsgList[BossVirus::kHandbookEntry].max = 10;
  Record().bingduMsgList[BossVirus::kHandbookEntry].curr = 3;
  const int kills = Record().jishaBoss;
  const int live = w.mrg->LiveCount();

  // Beaten by something other than a hit (a blast): the bar goes all the same.
  boss->Death(true, true, true, true);
  EXPECT_FALSE(bar->xuetiao->active_self());
  EXPECT_FLOAT_EQ(w.context().time().time_scale(), Tingdun::kSlowScale);
  EXPECT_EQ(Record().jishaBoss, kills + 1);
  EXPECT_EQ(Record().bingduMsgList[BossVirus::kHandbookEntry].curr, 4);
  EXPECT_EQ(w.mrg->LiveCount(), live + 1);

  // Saved, and the children dying later add nothing.
  PlayerDataManager::ResetInstance();
  EXPECT_EQ(Record().jishaBoss, kills + 1);
  for (BaseVirus* child : w.Live()) child->Injured(1e9f, false);
  EXPECT_EQ(Record().jishaBoss, kills + 1);
  w.step_seconds(1.1);
  EXPECT_FLOAT_EQ(w.context().time().time_scale(), 1);
}

// A game over or a give-up clears the field: the boss was not beaten.
TEST_F(BossTest, ACleanUpCountsNothingAndLeavesNoChildren) {
  ASSERT_NE(boss, nullptr);
  Record().bingduMsgList.assign(17, BingduBean{});
  Record().bingduMsgList[BossVirus::kHandbookEntry].max = 10;
  const int live = w.mrg->LiveCount();
  boss->Death(false, false, false, false);
  EXPECT_TRUE(bar->xuetiao->active_self()) << "the flow hides it with the rest of the level";
  EXPECT_EQ(Record().jishaBoss, 0);
  EXPECT_EQ(Record().bingduMsgList[BossVirus::kHandbookEntry].curr, 0);
  EXPECT_FLOAT_EQ(w.context().time().time_scale(), 1);
  EXPECT_EQ(w.mrg->LiveCount(), live - 1);
}

TEST_F(BossTest, TheLauncherPulsesFirstAtAboutSixAndAHalfSecondsThenEveryFive) {
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(boss->_lanuch, nullptr);
  const double born = w.context().time().time();
  std::vector<double> pulses;
  bool wide = false;
  for (int frame = 0; frame < 60 * 17; ++frame) {
    w.step();
    const bool now = boss->_lanuch->local_scale().x > 1.01f;
    if (now && !wide) pulses.push_back(w.context().time().time());
    wide = now;
  }
  ASSERT_EQ(pulses.size(), 3u);
  EXPECT_NEAR(pulses[0] - born, 6.5, 0.1);
  EXPECT_NEAR(pulses[1] - pulses[0], 5, 0.05);
  EXPECT_NEAR(pulses[2] - pulses[1], 5, 0.05);
}

}  // namespace
}  // namespace splitfire::testing
