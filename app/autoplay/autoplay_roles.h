// The one place that says which interface buttons the player bot knows, by the object names
// the panels give them, and what pressing each means to it. A button of any other name is
// never pressed.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace splitfire::autoplay {

enum class Role {
  Start,        // the title's start button
  PerkSlot,     // one of the three perk cards between waves (slot 1..3)
  PerkConfirm,  // takes the selected perk
  PowerUp,      // one of the two offered power-ups when the experience bar is full (slot 1..2)
  Claim,        // the plain claim of the level reward
  Confirm,      // the settlement card's confirm
  Revive,       // the plain revive after a death
  GiveUp,       // back to the title after a death
  Next,         // moves an intro dialogue or a tutorial step on
  NoStamina,    // closes the out-of-stamina window: the session is over
  Upgrade,      // one of the title's four ship upgrades (slot 1..4: fire power, fire rate, income, value)
  // The weapon shop (see autoplay_shop.h).
  WeaponsOpen,    // the title's weapons button
  WeaponsClose,   // closes the weapon panel
  WeaponBuy,      // the lock of a weapon not owned (slot 1..8)
  WeaponSelect,   // the cell of an owned weapon (slot 0..8)
  WeaponUpgrade,  // the selected weapon's upgrades (slot 1: power, 2: rate of fire)
  BuyConfirm,     // the purchase window's buy
  BuyCancel,
  TipOk,       // the tip that a weapon is not sold in the panel
  TryOutOpen,  // the title's try-out button
  TryOutTake,  // the try-out popup's try button
  TryOutClose,
  OfferBuy,      // buys today's offer from the try-out popup
  ShopAdTryOut,  // the weapon panel's offer strip: the try-out through an ad
  // The daily screens (see daily_chores.h).
  DailyOpen,     // a title button to a daily screen (pressed only while it is marked; slot 2: the wheel)
  DailyClaim,    // a claim on a daily screen (pressed only while it is marked; slot 1: the seven-day gift)
  WheelSpin,     // the wheel's spin: marked while free, else it costs an ad
  DailyDismiss,  // the confirm of a daily reward popup
  DailyClose,    // closes a daily screen
  // The menus (see autoplay_exchange.h, autoplay_handbook.h, autoplay_settings.h).
  ExchangePlus,      // one more diamond chosen in the stamina exchange
  ExchangeConfirm,   // pays the chosen diamonds for stamina
  StaminaAd,         // the stamina exchange's ad (the only ad the bot watches)
  CoinExchangePlus,  // the coin exchange's plus, minus, confirm and close
  CoinExchangeMinus,
  CoinExchangeConfirm,
  CoinExchangeClose,
  MenuButton,     // slides the title's side menu in or out
  OpenHandbook,   // the side menu's handbook entry
  HandbookClose,  // closes the handbook list (slot 1) or a kind's page (slot 2)
  HandbookCell,   // a cell of the handbook's page (slot 1..9); marked when the kind was met
  HandbookNextPage,
  HandbookPrevPage,
  HandbookClaim,  // a kind's page's claim (only pressable while there is a reward)
  OpenSettings,   // the side menu's settings entry
  SettingsSound,  // the settings' sound and music switches
  SettingsMusic,
  SettingsLanguage,  // a language button (slot: its choice type + 1); marked when current
  SettingsClose,
  // The rewarded ads, each watched once a session (see autoplay_ads.h).
  ClaimTriple,    // the level reward tripled
  ReviveBoosted,  // the revive with a shield
  WheelTriple,    // the wheel's prize tripled
  GiftDoubled,    // the seven-day gift doubled
  // The pause card (see autoplay_pause.h).
  PauseResume,
  PauseSound,
  PauseMusic,
  PauseQuit,
};

// A button is known by its own name and the name of the panel it sits in (an ancestor), so
// that the many "Ok" and "Close" buttons of different screens are told apart.
struct RoleName {
  std::string_view name;
  std::string_view panel;
  Role role;
  int slot = 0;
};

inline constexpr RoleName kRoleNames[] = {
    {"StartButton", "Jiance", Role::Start},
    {"Card1", "SwBuffManager", Role::PerkSlot, 1},
    {"Card2", "SwBuffManager", Role::PerkSlot, 2},
    {"Card3", "SwBuffManager", Role::PerkSlot, 3},
    {"Ok", "SwBuffManager", Role::PerkConfirm},
    {"Buff1", "SwBuff2Jiemian", Role::PowerUp, 1},
    {"Buff2", "SwBuff2Jiemian", Role::PowerUp, 2},
    {"Claim", "JiangliTanchuangPlan", Role::Claim},
    {"GetAward", "UISettlePanel", Role::Confirm},
    {"ClaimX3", "JiangliTanchuangPlan", Role::ClaimTriple},
    {"SuperRevive", "ResetGamePlan", Role::ReviveBoosted},
    {"GetX3", "ZhuanpanZileiManager", Role::WheelTriple},
    {"Revive", "ResetGamePlan", Role::Revive},
    {"Resume", "PauseCard", Role::PauseResume},
    {"Switch", "SoundRow", Role::PauseSound},
    {"Switch", "MusicRow", Role::PauseMusic},
    {"QuitToTitle", "PauseCard", Role::PauseQuit},
    {"GiveUp", "ResetGamePlan", Role::GiveUp},
    {"Next", "DuihuaJiemian", Role::Next},
    {"Close", "TiliDuihuan", Role::NoStamina},
    {"Jia", "JinbiDuihuan", Role::CoinExchangePlus},
    {"Jian", "JinbiDuihuan", Role::CoinExchangeMinus},
    {"Duihuan", "JinbiDuihuan", Role::CoinExchangeConfirm},
    {"Close", "JinbiDuihuan", Role::CoinExchangeClose},
    {"Jia", "TiliDuihuan", Role::ExchangePlus},
    {"Duihuan", "TiliDuihuan", Role::ExchangeConfirm},
    {"Guanggao", "TiliDuihuan", Role::StaminaAd},
    {"CaidanBtn", "Jiance", Role::MenuButton},
    {"OpenTujian", "Caidan", Role::OpenHandbook},
    {"Close", "TujianMsg", Role::HandbookClose, 2},
    {"Close", "Tujian", Role::HandbookClose, 1},
    {"Cell1", "Tujian", Role::HandbookCell, 1},
    {"Cell2", "Tujian", Role::HandbookCell, 2},
    {"Cell3", "Tujian", Role::HandbookCell, 3},
    {"Cell4", "Tujian", Role::HandbookCell, 4},
    {"Cell5", "Tujian", Role::HandbookCell, 5},
    {"Cell6", "Tujian", Role::HandbookCell, 6},
    {"Cell7", "Tujian", Role::HandbookCell, 7},
    {"Cell8", "Tujian", Role::HandbookCell, 8},
    {"Cell9", "Tujian", Role::HandbookCell, 9},
    {"Xiayiye", "Tujian", Role::HandbookNextPage},
    {"Shangyiye", "Tujian", Role::HandbookPrevPage},
    {"Lingqu", "TujianMsg", Role::HandbookClaim},
    {"OpenShezhi", "Caidan", Role::OpenSettings},
    {"Track", "Yinxiao", Role::SettingsSound},
    {"Track", "Yinyue", Role::SettingsMusic},
    {"Yuyan0", "Shezhi", Role::SettingsLanguage, 1},
    {"Yuyan1", "Shezhi", Role::SettingsLanguage, 2},
    {"Yuyan2", "Shezhi", Role::SettingsLanguage, 3},
    {"Yuyan3", "Shezhi", Role::SettingsLanguage, 4},
    {"Yuyan4", "Shezhi", Role::SettingsLanguage, 5},
    {"Yuyan5", "Shezhi", Role::SettingsLanguage, 6},
    {"Yuyan8", "Shezhi", Role::SettingsLanguage, 9},
    {"Yuyan9", "Shezhi", Role::SettingsLanguage, 10},
    {"Yuyan10", "Shezhi", Role::SettingsLanguage, 11},
    {"Yuyan11", "Shezhi", Role::SettingsLanguage, 12},
    {"Close", "Shezhi", Role::SettingsClose},
    {"UpHuoli", "ShowAndHideManager", Role::Upgrade, 1},
    {"UpShesu", "ShowAndHideManager", Role::Upgrade, 2},
    {"UpShouyi", "ShowAndHideManager", Role::Upgrade, 3},
    {"UpJiazhi", "ShowAndHideManager", Role::Upgrade, 4},
    {"WeaponsButton", "Jiance", Role::WeaponsOpen},
    {"CloseWeapons", "ShowAndHideWepenManager", Role::WeaponsClose},
    {"Suo", "Fuwuqi1", Role::WeaponBuy, 1},
    {"Suo", "Fuwuqi2", Role::WeaponBuy, 2},
    {"Suo", "Fuwuqi3", Role::WeaponBuy, 3},
    {"Suo", "Fuwuqi4", Role::WeaponBuy, 4},
    {"Suo", "Fuwuqi5", Role::WeaponBuy, 5},
    {"Suo", "Fuwuqi6", Role::WeaponBuy, 6},
    {"Suo", "Fuwuqi7", Role::WeaponBuy, 7},
    {"Suo", "Fuwuqi8", Role::WeaponBuy, 8},
    {"Fuwuqi0", "Grid", Role::WeaponSelect, 0},
    {"Fuwuqi1", "Grid", Role::WeaponSelect, 1},
    {"Fuwuqi2", "Grid", Role::WeaponSelect, 2},
    {"Fuwuqi3", "Grid", Role::WeaponSelect, 3},
    {"Fuwuqi4", "Grid", Role::WeaponSelect, 4},
    {"Fuwuqi5", "Grid", Role::WeaponSelect, 5},
    {"Fuwuqi6", "Grid", Role::WeaponSelect, 6},
    {"Fuwuqi7", "Grid", Role::WeaponSelect, 7},
    {"Fuwuqi8", "Grid", Role::WeaponSelect, 8},
    {"UpAtk", "ShowAndHideWepenManager", Role::WeaponUpgrade, 1},
    {"UpSheshu", "ShowAndHideWepenManager", Role::WeaponUpgrade, 2},
    {"Queren", "JiaoyiChuangManager", Role::BuyConfirm},
    {"Quxiao", "JiaoyiChuangManager", Role::BuyCancel},
    {"Zhidaole", "TishiTeshuJiemain", Role::TipOk},
    {"ShiyongButton", "Jiance", Role::TryOutOpen},
    {"Shiyong", "ShiyongTanchuangManager", Role::TryOutTake},
    {"Guanbi", "ShiyongTanchuangManager", Role::TryOutClose},
    {"Goumai", "ShiyongTanchuangManager", Role::OfferBuy},
    {"ShangdianShiyong", "ShopManager", Role::ShopAdTryOut},
    {"DailyButton", "Jiance", Role::DailyOpen},
    {"QiandaoClaim", "QiandaoManager", Role::DailyClaim},
    {"XuanshangClaim", "QiandaoManager", Role::DailyClaim},
    {"GiftClaim", "QiandaoManager", Role::DailyClaim, 1},
    {"GiftX2", "QiandaoManager", Role::GiftDoubled},
    {"TaskGet1", "QiandaoManager", Role::DailyClaim},
    {"TaskGet2", "QiandaoManager", Role::DailyClaim},
    {"TaskGet3", "QiandaoManager", Role::DailyClaim},
    {"TaskGet4", "QiandaoManager", Role::DailyClaim},
    {"Close", "QiandaoManager", Role::DailyClose},
    {"Ok", "QiandaoJiesuanJiemian", Role::DailyDismiss},
    {"WheelButton", "Jiance", Role::DailyOpen, 2},
    {"Spin", "ZhuanpanContorl", Role::WheelSpin},
    {"Close", "ZhuanpanContorl", Role::DailyClose},
    {"Get", "ZhuanpanZileiManager", Role::DailyDismiss},
    {"TaskButton", "Jiance", Role::DailyOpen},
    {"Get1", "TaskManager", Role::DailyClaim},
    {"Get2", "TaskManager", Role::DailyClaim},
    {"Get3", "TaskManager", Role::DailyClaim},
    {"Close", "TaskManager", Role::DailyClose},
    {"Draw", "MeiriChoujaingJiemian", Role::DailyClaim},
    {"Close", "MeiriChoujaingJiemian", Role::DailyClose},
    {"Ok", "ChoujiangJiesuan", Role::DailyDismiss},
};

// A name's length and first seven letters in one number: names are told apart by it alone,
// bar the few sharing their length and first seven letters.
constexpr std::uint64_t NameKey(std::string_view name) {
  std::uint64_t key = std::uint64_t{std::min<std::size_t>(name.size(), 255)} << 56;
  for (std::size_t i = 0; i < 7 && i < name.size(); ++i)
    key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (48 - 8 * i);
  return key;
}

// Whether a button of this name may have a role (its panel still has to match). Asked of
// every object in sight at each look, so the names are searched by key, their letters read
// only when a key matches.
inline bool MayHaveRole(std::string_view object_name) {
  struct Keyed {
    std::uint64_t key;
    std::string_view name;
  };
  static const auto sorted = [] {
    std::array<Keyed, std::size(kRoleNames)> names;
    for (std::size_t i = 0; i < names.size(); ++i)
      names[i] = {NameKey(kRoleNames[i].name), kRoleNames[i].name};
    std::sort(names.begin(), names.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    return names;
  }();
  const std::uint64_t key = NameKey(object_name);
  auto at = std::lower_bound(sorted.begin(), sorted.end(), key,
                             [](const Keyed& a, std::uint64_t k) { return a.key < k; });
  for (; at != sorted.end() && at->key == key; ++at)
    if (at->name == object_name) return true;
  return false;
}

}  // namespace splitfire::autoplay
