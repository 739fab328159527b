// The weapon shop on the title, through taps: buying with diamonds (and the refusal), selecting
// with its lock, the special tip, the daily try-out and its end, and the weapon upgrades. Every
// change must be on disk at once, so the checks read the save file back.
#include <gtest/gtest.h>

#include <string>

#include "enemy/virus_tool.h"
#include "engine/storage.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_mrg.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "meta/jiaoyi_chuang_manager.h"
#include "meta/qiandao_manager.h"
#include "meta/shop_manager.h"
#include "save/save_json.h"
#include "save/yindao_data_manager.h"
#include "tests/ui/panel_world.h"
#include "ui/error_manager.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "ui/weapon_pictures.h"

namespace {

// The secondary-weapon slot the flow controller was last asked to mount on the ship.
int MountedSlot() { return VirusGameMrg::instance ? VirusGameMrg::instance->Zb() : -1; }

class WeaponShop : public ::testing::Test {
 protected:
  WeaponShop() : w("en-US", true) {
    w.to_title();
    // A first launch opens the day's sign-in over the title; a player closes it first.
    if (QiandaoManager::instance && QiandaoManager::instance->IsOpen()) {
      w.tap("Close", w.find("QiandaoManager"));
      w.step_seconds(0.6);
    }
  }

  PlayerSave OnDisk() {
    PlayerSave saved;
    auto text = w.context().storage().read_all(std::string(PlayerDataManager::jsonName) + ".Json");
    EXPECT_TRUE(text && SaveFromJson(*text, saved));
    return saved;
  }
  FuwuqiBean& Slot(int i) { return w.record().fuwuqiList.at(static_cast<std::size_t>(i)); }
  engine::GameObject* Cell(int i) { return w.find("Fuwuqi" + std::to_string(i)); }
  void OpenPanel() {
    ASSERT_TRUE(w.tap("WeaponsButton"));
    w.step_seconds(0.7);
    ASSERT_TRUE(ShowAndHideWepenManager::instance->IsOpen());
  }
  void Own(std::initializer_list<int> slots) {
    for (int s : slots) Slot(s).isjiesuo = true;
    PlayerDataManager::Instance().SaveData();
    if (ShowAndHideWepenManager::instance) ShowAndHideWepenManager::instance->resetData();
    w.step();
  }
  // A tap on a cell: its lock's buy button when not owned, else the cell's select button.
  bool TapCell(int i) {
    engine::GameObject* lock = w.find("Suo", Cell(i));
    return lock && lock->active_self() ? w.tap("Suo", Cell(i)) : w.tap("Fuwuqi" + std::to_string(i));
  }
  bool Open(UIBase* panel) { return panel && panel->IsOpen(); }
  std::string Picture(const std::string& name, const std::string& panel = "") {
    engine::GameObject* o = w.find(name, panel.empty() ? nullptr : w.find(panel));
    return o ? o->get_component<engine::UiImage>()->picture.name : "<none>";
  }

  PanelWorld w;
};

TEST_F(WeaponShop, BuyingTakesTheExactPriceOrRefusesWithNothingSpent) {
  struct Case {
    int slot, diamonds;
    bool bought;
  };
  const Case cases[] = {{1, 30, true}, {1, 29, false}, {8, 180, true}, {4, 500, true}, {5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " with " + std::to_string(c.diamonds));
    for (auto& s : w.record().fuwuqiList) s.isjiesuo = s.id == 0;
    w.record().zhuanshi = c.diamonds;
    PlayerDataManager::Instance().SaveData();
    const PlayerSave before = w.record();
    const int tips = ErrorManager::instance->TipsShown();
    OpenPanel();
    ShowAndHideWepenManager::instance->resetData();
    w.step();
    ASSERT_TRUE(TapCell(c.slot));
    w.step_seconds(0.5);
    ASSERT_TRUE(Open(JiaoyiChuangManager::instance));
    EXPECT_EQ(w.find("N", w.find("JiaoyiChuangManager"))->get_component<engine::UiText>()->text,
              std::to_string(static_cast<int>(Slot(c.slot).jiage)));
    ASSERT_TRUE(w.tap("Queren"));
    w.step_seconds(0.5);
    if (c.bought) {
      auto expected = before.fuwuqiList;
      expected[static_cast<std::size_t>(c.slot)].isjiesuo = true;
      EXPECT_EQ(OnDisk().fuwuqiList, expected);
      EXPECT_EQ(OnDisk().zhuanshi, c.diamonds - static_cast<int>(Slot(c.slot).jiage));
      EXPECT_FALSE(Open(JiaoyiChuangManager::instance));
      EXPECT_FALSE(w.find("Suo", Cell(c.slot))->active_self()) << "the rebuilt cell still shows its lock";
    } else {
      EXPECT_EQ(OnDisk().fuwuqiList, before.fuwuqiList);
      EXPECT_EQ(OnDisk().zhuanshi, c.diamonds);
      EXPECT_EQ(ErrorManager::instance->TipsShown(), tips + 1);
      EXPECT_EQ(ErrorManager::instance->LastTip(), "Not enough diamonds");
      ASSERT_TRUE(w.tap("Quxiao"));
      w.step_seconds(0.5);
    }
    ASSERT_TRUE(w.tap("CloseWeapons"));
    w.step_seconds(0.7);
  }
}

TEST_F(WeaponShop, SlotsTwoThreeAndSixOpenTheSpecialTipInstead) {
  w.record().zhuanshi = 1000;
  OpenPanel();
  for (int slot = 1; slot <= 8; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const bool special = slot == 2 || slot == 3 || slot == 6;
    ASSERT_TRUE(TapCell(slot));
    w.step_seconds(0.5);
    EXPECT_EQ(Open(TishiTeshuJiemain::instance), special);
    EXPECT_EQ(Open(JiaoyiChuangManager::instance), !special);
    ASSERT_TRUE(w.tap(special ? "Zhidaole" : "Quxiao",
                      w.find(special ? "TishiTeshuJiemain" : "JiaoyiChuangManager")));
    w.step_seconds(0.5);
  }
  EXPECT_EQ(w.record().zhuanshi, 1000);
}

TEST_F(WeaponShop, SelectingSavesEquipsAndIgnoresASecondTapWithinTheLock) {
  Own({1, 4});
  OpenPanel();
  ASSERT_TRUE(TapCell(1));
  EXPECT_EQ(OnDisk().currFuwuqi, 1);
  EXPECT_EQ(MountedSlot(), 1);
  EXPECT_TRUE(w.find("Xuanzhong", Cell(1))->active_self());
  EXPECT_TRUE(w.visible("I18n_WeaponFeature1"));
  ASSERT_TRUE(TapCell(4));  // within the 1.5 s lock
  EXPECT_EQ(OnDisk().currFuwuqi, 1);
  w.step_seconds(1.6);
  ASSERT_TRUE(TapCell(4));
  EXPECT_EQ(OnDisk().currFuwuqi, 4);
  EXPECT_FALSE(w.find("Xuanzhong", Cell(1))->active_self());
  EXPECT_TRUE(w.find("Xuanzhong", Cell(4))->active_self());
  EXPECT_FALSE(w.visible("I18n_WeaponFeature1"));
  EXPECT_EQ(w.find("XuanzhongMingzi")->get_component<engine::UiText>()->text, "Homing missiles");
  ASSERT_TRUE(TapCell(2));  // not owned: its lock takes the tap
  EXPECT_EQ(OnDisk().currFuwuqi, 4);
}

TEST(WeaponShopLaunch, TheSavedSelectionIsEquippedSoonAfterLaunch) {
  PanelWorld w("en-US", true);
  w.step();  // the slots exist once the menu's data component has started
  w.record().fuwuqiList.at(5).isjiesuo = true;
  w.record().currFuwuqi = 5;
  w.step_seconds(1.2);
  EXPECT_EQ(MountedSlot(), 5);
  EXPECT_TRUE(w.find("I18n_WeaponFeature5")->active_self());
}

TEST_F(WeaponShop, ATryOutLastsOneLevelAndDoesNotOwnTheWeapon) {
  Own({1});
  w.record().currFuwuqi = 1;
  w.record().suijiFeiji = 6;  // today: slot 7
  PlayerDataManager::Instance().SaveData();
  ASSERT_TRUE(w.tap("ShiyongButton"));
  w.step_seconds(0.6);
  ASSERT_TRUE(Open(ShiyongTanchuangManager::instance));
  EXPECT_EQ(Picture("Tanchuangfeiji"), weapon_pictures::Icon(7));
  EXPECT_EQ(Picture("Tubiao", "ShiyongTanchuangManager"), weapon_pictures::kFreeMark);
  ASSERT_TRUE(w.tap("Shiyong"));
  w.step_seconds(0.6);
  EXPECT_FALSE(Open(ShiyongTanchuangManager::instance));
  PlayerSave saved = OnDisk();
  EXPECT_TRUE(saved.isShiyongZhong);
  EXPECT_TRUE(saved.isYijingshiyong);
  EXPECT_FALSE(saved.fuwuqiList[7].isjiesuo);
  EXPECT_EQ(saved.currFuwuqi, 1);
  EXPECT_EQ(MountedSlot(), 7);
  EXPECT_TRUE(YindaoDataManager::Instance().Data.isClickShiyong);

  // The next try is asked for with an ad: the button shows it, and the try comes after it.
  ASSERT_TRUE(w.tap("ShiyongButton"));
  w.step_seconds(0.6);
  EXPECT_EQ(Picture("Tubiao", "ShiyongTanchuangManager"), weapon_pictures::kAdMark);
  ASSERT_TRUE(w.tap("Shiyong", w.find("ShiyongTanchuangManager")));
  w.step();
  EXPECT_TRUE(Open(ShiyongTanchuangManager::instance)) << "granted before the ad was watched";
  w.step_seconds(3.5);
  EXPECT_FALSE(Open(ShiyongTanchuangManager::instance));

  // The weapon panel's offer asks for its own ad and grants the same try-out, closing the panel.
  w.record().isShiyongZhong = false;
  OpenPanel();
  ASSERT_TRUE(w.tap("ShangdianShiyong"));
  w.step_seconds(3.5);
  EXPECT_TRUE(OnDisk().isShiyongZhong);
  EXPECT_FALSE(ShowAndHideWepenManager::instance->IsOpen());

  JiangliTanchuangPlan::instance->OpenLayer();  // the level's reward: the try-out is over
  saved = OnDisk();
  EXPECT_FALSE(saved.isShiyongZhong);
  EXPECT_FALSE(saved.fuwuqiList[7].isjiesuo);
  EXPECT_EQ(MountedSlot(), 1) << "back to the chosen weapon";
}

TEST_F(WeaponShop, BuyingTodaysOfferWhenOwnedEquipsItWithoutAWindow) {
  Own({7});
  w.record().suijiFeiji = 6;
  w.record().zhuanshi = 500;
  ASSERT_TRUE(w.tap("ShiyongButton"));
  w.step_seconds(0.6);
  ASSERT_TRUE(w.tap("Goumai"));
  w.step_seconds(0.6);
  EXPECT_FALSE(Open(JiaoyiChuangManager::instance));
  EXPECT_EQ(OnDisk().currFuwuqi, 7);
  EXPECT_EQ(OnDisk().zhuanshi, 500);

  // Not owned, a special slot is bought through the offer, at its price.
  w.record().suijiFeiji = 1;  // slot 2
  ASSERT_TRUE(w.tap("ShiyongButton"));
  w.step_seconds(0.6);
  ASSERT_TRUE(w.tap("Goumai"));
  w.step_seconds(0.6);
  ASSERT_TRUE(Open(JiaoyiChuangManager::instance));
  ASSERT_TRUE(w.tap("Queren"));
  EXPECT_TRUE(OnDisk().fuwuqiList[2].isjiesuo);
  EXPECT_EQ(OnDisk().zhuanshi, 440);
}

TEST_F(WeaponShop, UpgradesRaiseTheSelectedSlotAtTheSharedPrice) {
  Own({1, 4});
  w.record().currFuwuqi = 4;
  w.record().jinbi = 1000 + 1050 + 1000;
  PlayerDataManager::Instance().SaveData();
  OpenPanel();
  const int counted = w.record().upCisu;
  ASSERT_TRUE(w.tap("UpAtk"));
  ASSERT_TRUE(w.tap("UpAtk"));
  ASSERT_TRUE(w.tap("UpSheshu"));
  PlayerSave saved = OnDisk();
  EXPECT_EQ(saved.fuwuqiList[4].atkLv, 3);
  EXPECT_DOUBLE_EQ(saved.fuwuqiList[4].atk, 21.0);
  EXPECT_EQ(saved.fuwuqiList[4].sheshuLv, 2);
  EXPECT_DOUBLE_EQ(saved.fuwuqiList[4].sheshu, 11.0);
  EXPECT_EQ(saved.fuwuqiList[1], w.record().fuwuqiList[1]);
  EXPECT_EQ(saved.fuwuqiList[1].atkLv, 1);
  EXPECT_EQ(saved.jinbi, 0);
  EXPECT_EQ(saved.upCisu, counted + 3);
  auto text = [this](const std::string& button, const std::string& part) {
    return w.find(part, w.find(button))->get_component<engine::UiText>()->text;
  };
  EXPECT_EQ(text("UpAtk", "Lv"), "[Lv.3]");
  EXPECT_EQ(text("UpAtk", "Zhi"), "21");
  EXPECT_EQ(text("UpAtk", "N"), splitfire::VirusTool::GetStrByIntger(1150));
  EXPECT_EQ(text("UpSheshu", "N"), splitfire::VirusTool::GetStrByIntger(1050));

  // Without the coins: refused, the coin exchange offered, the levels stay, the try still counts.
  ASSERT_TRUE(w.tap("UpAtk"));
  EXPECT_EQ(OnDisk().fuwuqiList[4].atkLv, 3);
  EXPECT_EQ(OnDisk().upCisu, counted + 4);
  w.step_seconds(0.6);
  ASSERT_TRUE(w.visible("JinbiDuihuan"));
  ASSERT_TRUE(w.tap("Close", w.find("JinbiDuihuan")));

  // Another slot has levels of its own.
  w.step_seconds(1.6);
  ASSERT_TRUE(TapCell(1));
  EXPECT_EQ(text("UpAtk", "Lv"), "[Lv.1]");
  EXPECT_EQ(text("UpAtk", "N"), "1000");
}

TEST_F(WeaponShop, ThePlainShipHasNoWeaponToUpgrade) {
  w.record().jinbi = 5000;
  OpenPanel();
  w.tap("UpAtk");
  w.tap("UpSheshu");
  EXPECT_EQ(w.record().jinbi, 5000);
  EXPECT_EQ(w.record().fuwuqiList[0].sheshuLv, 1);
  EXPECT_EQ(w.record().fuwuqiList[0].atkLv, 1);
}

}  // namespace
