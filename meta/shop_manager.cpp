/*
 * Lends the day's offered weapon to the player as a try-out, or lets them buy or equip it. A
 * granted ad reaches the handlers that ShiyongJaince::on_create registers, which call shiyongs;
 * that runs ShopManager::shiyongwuqi, or makes the same record changes itself when there is no
 * shop. The classes share the save record: suijiFeiji picks the offer, isShiyongZhong marks a
 * running try-out and currFuwuqi holds the player's own choice. A try-out leaves currFuwuqi alone,
 * so huanyuan can return to it.
 */
#include "meta/shop_manager.h"

#include <cmath>
#include <string>

#include "engine/ui_elements.h"
#include "flow/virus_game_mrg.h"
#include "meta/jiaoyi_chuang_manager.h"
#include "player/virus_player.h"
#include "presentation/rewarded_ad.h"
#include "save/data_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "save/yindao_data_manager.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "ui/ui_kit.h"
#include "ui/weapon_pictures.h"
#include "viceweapon/vice_weapon_choice.h"

namespace {

PlayerSave& Record() { return PlayerDataManager::Instance().Data; }
void Save() { PlayerDataManager::Instance().SaveData(); }

// The secondary-weapon timings a try-out leaves on the ship until the next launch.
constexpr float kTryJisuanshesu = 1;
constexpr float kTryJisuanshesu2 = 0.1f;

// An index outside the list gives the fallback, so a picture list that is empty or too short still
// yields a picture name.
std::string PictureOf(const std::vector<std::string>& list, int index, const std::string& fallback) {
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<std::size_t>(index)];
  return fallback;
}

// zhujitu is indexed by weapon slot, unlike tubiao and zhujiemiantubiao, which are indexed by
// suijiFeiji.
void ShowShipPicture(engine::UiImage* sr, int slot) {
  if (!sr) return;
  const DataManager* data = DataManager::Instance();
  sr->picture = engine::Picture(
      PictureOf(data ? data->zhujitu : std::vector<std::string>{}, slot, weapon_pictures::Icon(slot)));
}

// A slot outside the list counts as not owned, so callers may pass a saved slot number without
// checking it first.
bool Owned(int slot) {
  const auto& list = Record().fuwuqiList;
  return slot >= 0 && slot < static_cast<int>(list.size()) && list[static_cast<std::size_t>(slot)].isjiesuo;
}

// Rounds to the nearest whole number, since a plain cast would turn 19.99 into 19. A slot outside
// the list costs 0.
int PriceOf(int slot) {
  const auto& list = Record().fuwuqiList;
  if (slot < 0 || slot >= static_cast<int>(list.size())) return 0;
  return static_cast<int>(std::lround(list[static_cast<std::size_t>(slot)].jiage));
}

// Only one of the two is told, with PlayerMsgData preferred; when neither exists nothing is
// equipped.
void Equip(int slot) {
  if (PlayerMsgData::instance) {
    PlayerMsgData::instance->setImg(slot);
  } else if (VirusGameMrg::instance) {
    VirusGameMrg::instance->setZb(slot);
  }
}

void OpenPurchase(int slot) {
  if (!JiaoyiChuangManager::instance) return;
  JiaoyiChuangManager::instance->SetSlot(slot);
  JiaoyiChuangManager::instance->OpenLayer();
}

}  // namespace

// The offer number is one below its slot: suijiFeiji 2 is slot 3. Prices, ownership and fallback
// icons take the slot, while the offer picture lists take the raw number.
int ShopManager::OfferSlot() { return Record().suijiFeiji + 1; }

void ShopManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ShopManager::OpenLayer(std::function<void()> action) {
  const int offer = Record().suijiFeiji;
  if (zhanshiFeiji && ShiyongJaince::instance)
    zhanshiFeiji->picture =
        engine::Picture(PictureOf(ShiyongJaince::instance->tubiao, offer, weapon_pictures::Icon(offer + 1)));
  if (shiyongFjjiage) shiyongFjjiage->text = std::to_string(PriceOf(offer + 1));
  UIBase::OpenLayer(std::move(action));
}

void ShopManager::shangshangdianshiyong() {
  ui_kit::PlayClick();
  if (GugeGuanggaoManager::instance)
    GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::shangdianshiyong);
}

void ShopManager::shiyongwuqi() {
  PlayerSave& record = Record();
  // Both flags are saved, but currFuwuqi is not touched: the try-out changes what is on the ship,
  // not what the player has selected.
  record.isYijingshiyong = true;
  ui_kit::PlayClick();
  record.isShiyongZhong = true;
  Save();
  const int slot = OfferSlot();
  viceweapon::TryOutRates(true);
  Equip(slot);
  ShowShipPicture(sr, slot);
  if (closeShop) closeShop();
}

void ShopManager::shiyongWq() {
  ui_kit::PlayClick();
  // Buying what is already owned means taking it: it becomes the selection, so it stays on
  // the ship after the level.
  Record().currFuwuqi = OfferSlot();
  Save();
  Equip(OfferSlot());
  ShowShipPicture(sr, OfferSlot());
  if (ShowAndHideWepenManager::instance) ShowAndHideWepenManager::instance->resetData();
}

void ShopManager::goumaijiesuo() {
  // An owned offer skips the purchase and is equipped at once. Otherwise the purchase window takes
  // over and the shop stays open behind it.
  if (Owned(OfferSlot())) {
    shiyongWq();
    if (closeShop) closeShop();
    return;
  }
  OpenPurchase(OfferSlot());
}

void ShopManager::huanyuan() {
  PlayerSave& record = Record();
  record.isShiyongZhong = false;
  // Back to the weapon the player chose, which the try-out only covered for a level.
  const int back = Owned(record.currFuwuqi) ? record.currFuwuqi : 0;
  Save();
  viceweapon::TryOutRates(false);
  Equip(back);
  ShowShipPicture(sr, back);
}

void ShiyongJaince::on_create() {
  instance = this;
  // Both try-out ads grant the same try-out, whichever screen asked.
  for (GuanggaoType type : {GuanggaoType::shiyong, GuanggaoType::shangdianshiyong})
    GugeGuanggaoManager::SetHandler(type, [type] {
      // on_destroy does not remove the handlers, so one can run when no ShiyongJaince is left; the
      // try-out is then not granted.
      if (!instance) return;
      if (type == GuanggaoType::shangdianshiyong) ++instance->shopAdTryOuts;
      instance->shiyongs();
    });
}

void ShiyongJaince::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ShiyongJaince::ShowOffer() {
  const int offer = Record().suijiFeiji;
  if (zhujiemian)
    zhujiemian->picture =
        engine::Picture(PictureOf(zhujiemiantubiao, offer, weapon_pictures::Icon(offer + 1)));
  if (tanchuangfeiji)
    tanchuangfeiji->picture = engine::Picture(PictureOf(tubiao, offer, weapon_pictures::Icon(offer + 1)));
}

void ShiyongJaince::mianfeishiyoing() {
  // The button shows the ad mark once a try-out was taken; then it asks for the ad it shows.
  if (YindaoDataManager::Instance().Data.isClickShiyong && GugeGuanggaoManager::instance) {
    ui_kit::PlayClick();
    GugeGuanggaoManager::instance->playGuanggao(GuanggaoType::shiyong);
    return;
  }
  // Reached for the first try-out, and also for later ones when there is no ad manager to show an
  // ad.
  shiyongs();
}

void ShiyongJaince::shiyongs() {
  if (ShopManager::instance) {
    ShopManager::instance->shiyongwuqi();
  } else {
    // Stands in for shiyongwuqi when there is no shop: same flags, rates and weapon, but no menu
    // picture to change and no shop to close.
    PlayerSave& record = Record();
    record.isYijingshiyong = record.isShiyongZhong = true;
    Save();
    viceweapon::TryOutRates(true);
    Equip(ShopManager::OfferSlot());
  }
  // Has to be set before resetTu, which reads it to switch the try button to the ad picture.
  YindaoDataManager::Instance().Data.isClickShiyong = true;
  YindaoDataManager::Instance().SaveData();
  if (ShiyongTanchuangManager::instance) ShiyongTanchuangManager::instance->resetTu();
  // Applies when a ship already exists; the two timings are written straight to it.
  if (VirusPlayer::instance) {
    VirusPlayer::instance->jisuanshesu = kTryJisuanshesu;
    VirusPlayer::instance->jisuanshesu2 = kTryJisuanshesu2;
  }
  if (ShiyongTanchuangManager::instance && ShiyongTanchuangManager::instance->IsOpen())
    ShiyongTanchuangManager::instance->CloseLayer();
}

void ShiyongJaince::goumaijiesuo() {
  if (Owned(ShopManager::OfferSlot())) {
    if (ShopManager::instance) ShopManager::instance->shiyongWq();
  } else {
    // The click is played only on this branch because shiyongWq plays its own.
    ui_kit::PlayClick();
    OpenPurchase(ShopManager::OfferSlot());
  }
  if (ShiyongTanchuangManager::instance && ShiyongTanchuangManager::instance->IsOpen())
    ShiyongTanchuangManager::instance->CloseLayer();
}

void ShiyongTanchuangManager::OpenLayer(std::function<void()> action) {
  if (jiage) jiage->text = std::to_string(PriceOf(ShopManager::OfferSlot()));
  if (ShiyongJaince::instance) ShiyongJaince::instance->ShowOffer();
  auto& yindao = YindaoDataManager::Instance();
  // The flag is cleared by opening the popup, and the save is written only when it was set.
  if (yindao.Data.isWanchengShiyongYd) {
    yindao.Data.isWanchengShiyongYd = false;
    yindao.SaveData();
  }
  resetTu();
  UIBase::OpenLayer(std::move(action));
}

void ShiyongTanchuangManager::resetTu() {
  if (shiyong)
    shiyong->picture =
        engine::Picture(YindaoDataManager::Instance().Data.isClickShiyong ? guanggao : feiguanggao);
}
