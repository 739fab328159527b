// The handbook: kinds met (the record's kind list) show on two pages, an unmet cell only
// clicks, and an entry's diamonds are paid when its kills reach the target, the first reward
// once and a later one only for further kills.
#include <gtest/gtest.h>

#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/tujian_data.h"
#include "meta/tujian_manager.h"
#include "presentation/rewarded_ad.h"
#include "tests/ui/panel_world.h"

namespace {

class Tujian : public ::testing::Test {
 protected:
  void SetUp() override {
    w.to_title();
    w.record().bingduList = {"NormalVirus", "DartVirus", "Boss"};
  }
  TujianManager& list() { return *TujianManager::instance; }
  bool Met(int cell) {
    return w.find("Yijiesuo", &list().tjList[static_cast<std::size_t>(cell)]->game_object())->active_self();
  }
  PanelWorld w;
};

TEST_F(Tujian, KindsMetShowOnTheirPagesAndPagesStopAtTheEnds) {
  list().OpenLayer();
  EXPECT_EQ(w.record().bingduMsgList.size(), 17u);
  const PlayerSave synced = w.record();
  PlayerDataManager::ResetInstance();
  EXPECT_EQ(w.record(), synced);  // the filled-in slots were saved
  EXPECT_TRUE(Met(0));
  for (int cell = 1; cell < 9; ++cell) EXPECT_FALSE(Met(cell)) << cell;
  EXPECT_EQ(w.find("Name", &list().tjList[0]->game_object())->get_component<engine::UiText>()->text,
            "普通病毒");
  list().shangyiye();  // already on page 1
  EXPECT_EQ(list().yeshu, 1);
  list().xiayiye();
  list().xiayiye();  // already on page 2
  EXPECT_EQ(list().yeshu, 2);
  EXPECT_EQ(list().yeshuWenben->text, "2 / 2");
  int shown = 0;
  for (auto* cell : list().tjList) shown += cell->game_object().active_self();
  EXPECT_EQ(shown, 8);  // entries 9..16
  EXPECT_TRUE(Met(2));  // DartVirus, id 11
  EXPECT_TRUE(Met(7));  // the boss, id 16
  EXPECT_FALSE(Met(0));
}

TEST_F(Tujian, AnUnmetCellOpensNothingAMetOneItsPage) {
  list().OpenLayer();
  w.step_seconds(0.4);
  ASSERT_TRUE(w.tap("Cell2", &list().game_object()));
  EXPECT_FALSE(TujianMsgManager::instance->IsOpen());
  ASSERT_TRUE(w.tap("Cell1", &list().game_object()));
  ASSERT_TRUE(TujianMsgManager::instance->IsOpen());
  EXPECT_EQ(TujianMsgManager::instance->direnAn->text, "普通病毒");
  EXPECT_FALSE(TujianMsgManager::instance->lingqu->interactable);  // a virus kind has no kills counted
}

TEST_F(Tujian, TheBossPaysItsFirstRewardOnceThenOnlyForFurtherKills) {
  SyncTujian(w.record());
  w.record().zhuanshi = 0;
  BingduBean& boss = w.record().bingduMsgList[16];
  boss.curr = 1;  // one boss killed
  auto& page = *TujianMsgManager::instance;
  page.OpenLayer(16);
  EXPECT_EQ(page.zuanshiShul->text, "3");
  EXPECT_EQ(page.jinduWenben->text, "1 / 1");
  page.huoquBongduzhuanshi();
  EXPECT_EQ(w.record().zhuanshi, 3);
  EXPECT_EQ(page.zuanshiShul->text, "10");
  EXPECT_EQ(page.jinduWenben->text, "1 / 500");
  page.huoquBongduzhuanshi();  // a second tap pays nothing
  page.huoquBongduzhuanshi();
  EXPECT_EQ(w.record().zhuanshi, 3);

  w.record().bingduMsgList[16].curr = 501;
  page.initMsg();
  page.huoquBongduzhuanshi();
  EXPECT_EQ(w.record().zhuanshi, 13);
  EXPECT_EQ(w.record().bingduMsgList[16].curr, 1);
  EXPECT_EQ(page.claims, 2);
  PlayerDataManager::ResetInstance();
  EXPECT_EQ(w.record().zhuanshi, 13);  // saved
  EXPECT_TRUE(w.record().bingduMsgList[16].isLingqu);
}

TEST_F(Tujian, TheHandbookAdPaysThePageReward) {
  SyncTujian(w.record());
  w.record().zhuanshi = 0;
  w.record().bingduMsgList[16].curr = 1;
  TujianMsgManager::instance->OpenLayer(16);
  auto& ads = *GugeGuanggaoManager::instance;
  ads.ggType = GuanggaoType::huoquzuanshi;
  ads.RequestAndLoadRewardedAd();
  EXPECT_EQ(w.record().zhuanshi, 3);
  EXPECT_TRUE(w.record().bingduMsgList[16].isLingqu);
}

}  // namespace
