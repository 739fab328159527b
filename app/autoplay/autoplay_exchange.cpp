/*
 * Stateless choice for the stamina window, plus a one-payment-per-session state machine for the
 * coin exchange. Next only proposes a button; the flags change in Pressed, once the bot has really
 * tapped it, and Saw clears asked_ when viruses appear.
 */
#include "app/autoplay/autoplay_exchange.h"

namespace splitfire::autoplay {

const SeenButton* StaminaWindowChoice(const Sight& sight) {
  const SeenButton* confirm = sight.button(Role::ExchangeConfirm);
  // With diamonds owned but none chosen, plus is pressed first; a later look then finds chosen at
  // 1 and confirms.
  if (confirm && confirm->owned > 0) {
    if (confirm->chosen > 0) return confirm;
    if (const SeenButton* plus = sight.button(Role::ExchangePlus)) return plus;
  }
  if (const SeenButton* ad = sight.button(Role::StaminaAd)) return ad;
  return sight.button(Role::NoStamina);
}

void CoinExchange::Saw(const Sight& sight) {
  if (!sight.viruses.empty()) asked_ = false;
}

const SeenButton* CoinExchange::Next(const Sight& sight) {
  if (const SeenButton* confirm = sight.button(Role::CoinExchangeConfirm)) {
    if (paid_ || confirm->owned <= 0) return sight.button(Role::CoinExchangeClose);
    // Steps the choice to exactly one: a kept 3 takes two minus presses before confirm.
    if (confirm->chosen < 1) return sight.button(Role::CoinExchangePlus);
    if (confirm->chosen > 1) return sight.button(Role::CoinExchangeMinus);  // the window kept a choice
    return confirm;
  }
  if (paid_ || asked_ || !sight.button(Role::Start)) return nullptr;
  const SeenButton* cheapest = nullptr;
  for (const SeenButton& b : sight.buttons) {
    if (b.role != Role::Upgrade) continue;
    if (b.hinted) return nullptr;  // coins to spend first
    if (!cheapest || b.level < cheapest->level) cheapest = &b;
  }
  return cheapest;
}

void CoinExchange::Pressed(const SeenButton& button) {
  if (button.role == Role::Upgrade && !button.hinted) asked_ = true;
  // Judged by the amounts seen at the tap; paid_ is never cleared.
  if (button.role == Role::CoinExchangeConfirm && button.owned >= button.chosen && button.chosen > 0)
    paid_ = true;
}

}  // namespace splitfire::autoplay
