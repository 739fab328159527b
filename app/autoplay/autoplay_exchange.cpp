#include "app/autoplay/autoplay_exchange.h"

namespace splitfire::autoplay {

const SeenButton* StaminaWindowChoice(const Sight& sight) {
  const SeenButton* confirm = sight.button(Role::ExchangeConfirm);
  if (confirm && confirm->owned > 0) {
    if (confirm->chosen > 0) return confirm;
    if (const SeenButton* plus = sight.button(Role::ExchangePlus)) return plus;
  }
  if (const SeenButton* ad = sight.button(Role::StaminaAd)) return ad;
  return sight.button(Role::NoStamina);
}

}  // namespace splitfire::autoplay
