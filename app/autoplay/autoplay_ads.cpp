#include "app/autoplay/autoplay_ads.h"

namespace splitfire::autoplay {
namespace {

// The ad each plain button stands beside.
Role AdBeside(Role plain) {
  switch (plain) {
    case Role::Claim:
      return Role::ClaimTriple;
    case Role::Revive:
      return Role::ReviveBoosted;
    case Role::DailyDismiss:
      return Role::WheelTriple;
    default:
      return plain;
  }
}

}  // namespace

const SeenButton* AdPlan::Instead(const Sight& sight, const SeenButton* plain) {
  if (!plain) return nullptr;
  const Role ad = AdBeside(plain->role);
  if (ad == plain->role || watched_.count(ad)) return plain;
  const SeenButton* offer = sight.button(ad);
  return offer ? offer : plain;
}

void AdPlan::Pressed(const SeenButton& button) {
  if (button.role == Role::ClaimTriple || button.role == Role::ReviveBoosted ||
      button.role == Role::WheelTriple)
    watched_.insert(button.role);
}

}  // namespace splitfire::autoplay
