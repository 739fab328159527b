#include "app/autoplay/autoplay_ads.h"

namespace splitfire::autoplay {
namespace {

constexpr int kSevenDayGiftSlot = 1;
constexpr int kWheelSlot = 2;

// The ad each plain button stands beside.
Role AdBeside(const SeenButton& plain) {
  switch (plain.role) {
    case Role::Claim:
      return Role::ClaimTriple;
    case Role::Revive:
      return Role::ReviveBoosted;
    case Role::DailyDismiss:
      return Role::WheelTriple;
    case Role::DailyClaim:
      return plain.slot == kSevenDayGiftSlot ? Role::GiftDoubled : plain.role;
    case Role::DailyClose:
      // A spin still offered when the wheel is about to be closed is not free: it costs an ad.
      return Role::WheelSpin;
    default:
      return plain.role;
  }
}

}  // namespace

const SeenButton* AdPlan::Instead(const Sight& sight, const SeenButton* plain) {
  if (!plain) return nullptr;
  const Role ad = AdBeside(*plain);
  if (ad == plain->role || watched_.count(ad)) return plain;
  const SeenButton* offer = sight.button(ad);
  return offer ? offer : plain;
}

const SeenButton* AdPlan::WheelAgain(const Sight& sight) const {
  if (wheel_reopened_ || watched_.count(Role::WheelSpin) || !sight.button(Role::Start)) return nullptr;
  const SeenButton* wheel = sight.button(Role::DailyOpen, kWheelSlot);
  return wheel && !wheel->hinted ? wheel : nullptr;  // marked, the daily round opens it for the free spin
}

void AdPlan::Pressed(const SeenButton& button) {
  switch (button.role) {
    case Role::DailyOpen:
      if (button.slot == kWheelSlot && !button.hinted) wheel_reopened_ = true;
      break;
    case Role::ClaimTriple:
    case Role::ReviveBoosted:
    case Role::WheelTriple:
    case Role::GiftDoubled:
      watched_.insert(button.role);
      break;
    case Role::WheelSpin:
      if (!button.hinted) watched_.insert(button.role);
      break;
    default:
      break;
  }
}

}  // namespace splitfire::autoplay
