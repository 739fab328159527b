// The one place that says which interface buttons the player bot knows, by the object names
// the panels give them, and what pressing each means to it. A button of any other name is
// never pressed (shop, most ads, the boosted revive, the tripled reward).
#pragma once

#include <string_view>

namespace splitfire::autoplay {

enum class Role {
  Start,            // the title's start button
  PerkSlot,         // one of the three perk cards between waves (slot 1..3)
  PerkConfirm,      // takes the selected perk
  PowerUp,          // one of the two offered power-ups when the experience bar is full (slot 1..2)
  Claim,            // the plain claim of the level reward
  Confirm,          // the settlement card's confirm
  Revive,           // the plain revive after a death
  GiveUp,           // back to the title after a death
  Next,             // moves an intro dialogue or a tutorial step on
  NoStamina,        // closes the out-of-stamina window: the session is over
  ExchangePlus,     // one more diamond chosen in the stamina exchange
  ExchangeConfirm,  // pays the chosen diamonds for stamina
  StaminaAd,        // the stamina exchange's ad (the only ad the bot watches)
  MenuButton,       // slides the title's side menu in or out
  OpenHandbook,     // the side menu's handbook entry
  HandbookClose,    // closes the handbook list or a kind's page
  Upgrade,          // one of the title's four ship upgrades (slot 1..4: fire power, fire rate, income, value)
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
    {"Revive", "ResetGamePlan", Role::Revive},
    {"GiveUp", "ResetGamePlan", Role::GiveUp},
    {"Next", "DuihuaJiemian", Role::Next},
    {"Close", "TiliDuihuan", Role::NoStamina},
    {"Jia", "TiliDuihuan", Role::ExchangePlus},
    {"Duihuan", "TiliDuihuan", Role::ExchangeConfirm},
    {"Guanggao", "TiliDuihuan", Role::StaminaAd},
    {"CaidanBtn", "Jiance", Role::MenuButton},
    {"OpenTujian", "Caidan", Role::OpenHandbook},
    {"Close", "TujianMsg", Role::HandbookClose, 2},
    {"Close", "Tujian", Role::HandbookClose, 1},
    {"UpHuoli", "ShowAndHideManager", Role::Upgrade, 1},
    {"UpShesu", "ShowAndHideManager", Role::Upgrade, 2},
    {"UpShouyi", "ShowAndHideManager", Role::Upgrade, 3},
    {"UpJiazhi", "ShowAndHideManager", Role::Upgrade, 4},
};

// The roles a button of this name may have (its panel still has to match).
inline bool MayHaveRole(std::string_view object_name) {
  for (const auto& r : kRoleNames)
    if (r.name == object_name) return true;
  return false;
}

}  // namespace splitfire::autoplay
