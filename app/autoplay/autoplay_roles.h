// The one place that says which interface buttons the player bot knows, by the object names
// the panels give them, and what pressing each means to it. A button of any other name is
// never pressed (shop, ads, the boosted revive, the tripled reward).
#pragma once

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
  Stamina,      // more stamina (the exchange's free offer) when a run cannot start
  Next,         // moves an intro dialogue or a tutorial step on
  Close,        // closes a popup that covers what the bot wants (last resort)
};

struct RoleName {
  std::string_view name;
  Role role;
  int slot = 0;
};

inline constexpr RoleName kRoleNames[] = {
    {"StartButton", Role::Start},           {"PerkCard1", Role::PerkSlot, 1},
    {"PerkCard2", Role::PerkSlot, 2},       {"PerkCard3", Role::PerkSlot, 3},
    {"PerkOkButton", Role::PerkConfirm},    {"PowerUp1", Role::PowerUp, 1},
    {"PowerUp2", Role::PowerUp, 2},         {"ClaimButton", Role::Claim},
    {"SettleConfirmButton", Role::Confirm}, {"ReviveButton", Role::Revive},
    {"GiveUpButton", Role::GiveUp},         {"StaminaAdButton", Role::Stamina},
    {"DialogueNextButton", Role::Next},     {"CloseButton", Role::Close},
};

inline const RoleName* FindRole(std::string_view object_name) {
  for (const auto& r : kRoleNames)
    if (r.name == object_name) return &r;
  return nullptr;
}

}  // namespace splitfire::autoplay
