#include "app/autoplay/autoplay_shop.h"

namespace splitfire::autoplay {
namespace {

bool InShop(const Sight& s) {
  return s.button(Role::WeaponsClose) || s.button(Role::BuyConfirm) || s.button(Role::TipOk) ||
         s.button(Role::TryOutTake);
}

}  // namespace

void ShopPlan::Saw(const Sight& s) {
  if (!s.viruses.empty()) visited_ = upgraded_ = bought_ = false;  // a level: the next title is a new visit
}

ShopPlan::Step ShopPlan::Next(const Sight& s) {
  if (!InShop(s) && !s.button(Role::Start)) return {};
  if (const SeenButton* ok = s.button(Role::TipOk)) return {true, ok};
  if (const SeenButton* buy = s.button(Role::BuyConfirm)) return {true, buy};
  if (const SeenButton* take = s.button(Role::TryOutTake)) {
    if (take->hinted) return {true, take};
    return {true, s.button(Role::TryOutClose)};
  }
  if (s.button(Role::WeaponsClose)) return InPanel(s);

  if (const SeenButton* open = s.button(Role::WeaponsOpen); open && open->hinted && !visited_)
    return {true, open};
  if (const SeenButton* trial = s.button(Role::TryOutOpen); trial && trial->hinted && !tried_out_)
    return {true, trial};
  return {};
}

void ShopPlan::Pressed(const SeenButton& b) {
  switch (b.role) {
    case Role::WeaponsOpen:
      visited_ = true;
      break;
    case Role::TryOutOpen:
      tried_out_ = true;
      break;
    case Role::WeaponBuy:
      buying_ = b.slot;
      break;
    case Role::TipOk:
      not_for_sale_.insert(buying_);
      break;
    case Role::BuyConfirm:
      to_select_ = buying_;
      bought_ = true;
      break;
    case Role::WeaponUpgrade:
      upgraded_ = true;
      break;
    default:
      break;
  }
}

ShopPlan::Step ShopPlan::InPanel(const Sight& s) {
  if (to_select_ >= 0) {
    const SeenButton* cell = s.button(Role::WeaponSelect, to_select_);
    if (cell && cell->hinted) {
      to_select_ = -1;  // it is the selection now
    } else {
      return {true, cell};  // null while the cells are rebuilt: wait
    }
  }
  if (!bought_) {
    const SeenButton* cheapest = nullptr;
    for (const SeenButton& b : s.buttons)
      if (b.role == Role::WeaponBuy && b.price >= 0 && b.price <= s.diamonds &&
          !not_for_sale_.count(b.slot) && (!cheapest || b.price < cheapest->price))
        cheapest = &b;
    if (cheapest) return {true, cheapest};
  }
  if (!upgraded_) {
    const SeenButton* cheapest = nullptr;
    for (const SeenButton& b : s.buttons)
      if (b.role == Role::WeaponUpgrade && b.hinted && (!cheapest || b.level < cheapest->level))
        cheapest = &b;
    if (cheapest) return {true, cheapest};
  }
  return {true, s.button(Role::WeaponsClose)};
}

}  // namespace splitfire::autoplay
