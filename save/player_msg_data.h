// The player-info component of the main menu: it writes the fixed tables into a new record,
// performs the four permanent ship upgrades
// (fire power, fire rate, income, value) and writes the balances and upgrade levels into
// their texts. Every purchase is saved at once.
#pragma once

#include "foundation/mono.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

// What one more level of an upgrade at level `lv` costs; levels have no ceiling, so this is
// computed wide and saturates instead of wrapping for absurd levels.
int UpgradePrice(int lv);

class PlayerMsgData final : public Mono {
 public:
  static inline PlayerMsgData* instance = nullptr;
  static constexpr int kFlatPrice = 1000;

  // Value fields and levels of the four upgrades (any may be absent).
  engine::UiText* huoliText = nullptr;
  engine::UiText* shesuText = nullptr;
  engine::UiText* shouyiText = nullptr;
  engine::UiText* jiazhiText = nullptr;
  engine::UiText* huoliLvText = nullptr;
  engine::UiText* shesuLvText = nullptr;
  engine::UiText* shouyiLvText = nullptr;
  engine::UiText* jiazhiLvText = nullptr;
  // Balances.
  engine::UiText* zhuanshiText = nullptr;
  engine::UiText* fuwuqiZhuanshiText = nullptr;  // the weapon panel's own balance
  engine::UiText* jinbiText = nullptr;
  engine::UiText* tiliText = nullptr;
  // The menu's pictures of the weapon on the ship (`zhujitu` of the data component).
  engine::UiImage* shipImg = nullptr;
  engine::UiImage* mainImg = nullptr;

  // Buy one level for `sz` coins; false (and nothing changed) when the coins do not suffice.
  bool upHuoli_2(int sz);
  bool upShesu_2(int sz);
  bool upshouyi_2(int sz);
  bool upJiazhi_2(int sz);
  // The same at the flat price.
  bool upHuoli() { return upHuoli_2(kFlatPrice); }
  bool upShesu() { return upShesu_2(kFlatPrice); }
  bool upshouyi() { return upshouyi_2(kFlatPrice); }
  bool upJiazhi() { return upJiazhi_2(kFlatPrice); }

  // Equips slot `wz` on the game's ship and shows its pictures.
  void setImg(int wz);
  // Shows the saved selection (its feature object and pictures) and equips it.
  void setFuwuqi();
  static constexpr float kSetFuwuqiDelay = 1;

  void shuaxin();
  void resetPlayerZhuanshiTili();

  // The fixed tables, each written only into an empty list (and saved).
  static void initTujianMsg();
  static void initPlayerTask();
  static void initCitiaoMsg();
  static void initPlayerXiaozhishi();
  // Today's activity tasks replace yesterday's, whatever was left of them; saves.
  static void initNewPlayerTask();
  // The lottery's popup check (the title's first look): opens it when its day has not had it.
  static void isTanchuChoujiang();
  // The balances of whichever menu is up, after a reward or a purchase.
  static void RefreshBalances();
  // The refusal: too few coins.
  void openJinbiDuihuan();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void on_start() override;

 private:
  template <class Apply>
  bool Buy(int sz, Apply apply);
};
