#include "app/autoplay/autoplay_shop.h"

namespace splitfire::autoplay {
namespace {

bool InShop(const Sight& s) {
  return s.button(Role::WeaponsClose) || s.button(Role::BuyConfirm) || s.button(Role::TipOk) ||
         s.button(Role::TryOutTake);
}

// An owned weapon other than the mounted one and the bare ship, the newest (highest slot) first;
// null while the cells are rebuilt and none shows the selection.
const SeenButton* OtherWeapon(const Sight& s) {
  const SeenButton* other = nullptr;
  bool selection_seen = false;
  for (const SeenButton& b : s.buttons) {
    if (b.role != Role::WeaponSelect) continue;
    selection_seen = selection_seen || b.hinted;
    if (!b.hinted && b.slot > 0 && (!other || b.slot > other->slot)) other = &b;
  }
  return selection_seen ? other : nullptr;
}

}  // namespace

void ShopPlan::Saw(const Sight& s) {
  // A level: the next title is a new visit.
  if (!s.viruses.empty()) visited_ = upgraded_ = bought_ = tried_this_visit_ = false;
}

ShopPlan::Step ShopPlan::Next(const Sight& s) {
  if (!InShop(s) && !s.button(Role::Start)) return {};
  if (const SeenButton* ok = s.button(Role::TipOk)) return {true, ok};
  if (const SeenButton* buy = s.button(Role::BuyConfirm)) return {true, buy};
  if (s.button(Role::TryOutTake)) return InPopup(s);
  if (s.button(Role::WeaponsClose)) return InPanel(s);

  const SeenButton* trial = s.button(Role::TryOutOpen);
  if (trial) free_gone_ = !trial->hinted;
  if (const SeenButton* open = s.button(Role::WeaponsOpen);
      open && !visited_ && (open->hinted || AdTryOutDue()))
    return {true, open};
  if (trial && WantsPopup(s, *trial)) return {true, trial};
  return {};
}

bool ShopPlan::WantsPopup(const Sight& s, const SeenButton& open) const {
  if (open.hinted && !tried_this_visit_) return true;
  if (offer_bought_) return false;
  return offer_price_ < 0 || (s.title_diamonds >= 0 && s.title_diamonds >= offer_price_);
}

ShopPlan::Step ShopPlan::InPopup(const Sight& s) {
  const SeenButton* take = s.button(Role::TryOutTake);
  if (const SeenButton* buy = s.button(Role::OfferBuy)) {
    if (buy->price >= 0) offer_price_ = buy->price;
    if (!offer_bought_ && buy->price >= 0 && buy->price <= s.title_diamonds) return {true, buy};
  }
  if (take->hinted && !tried_this_visit_) return {true, take};
  return {true, s.button(Role::TryOutClose)};
}

void ShopPlan::Pressed(const SeenButton& b) {
  switch (b.role) {
    case Role::WeaponsOpen:
      visited_ = true;
      break;
    case Role::TryOutTake:
      tried_this_visit_ = true;
      break;
    case Role::ShopAdTryOut:
      ad_tried_ = tried_this_visit_ = true;
      break;
    case Role::OfferBuy:
      offer_bought_ = true;
      buying_ = -1;  // the popup does not say which cell it is: the switch picks it up later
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
    case Role::WeaponSelect:
      switched_ = true;  // what it bought, or another one: one choice a session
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
  if (!switched_)
    if (const SeenButton* other = OtherWeapon(s)) return {true, other};
  if (!upgraded_) {
    const SeenButton* cheapest = nullptr;
    for (const SeenButton& b : s.buttons)
      if (b.role == Role::WeaponUpgrade && b.hinted && (!cheapest || b.level < cheapest->level))
        cheapest = &b;
    if (cheapest) return {true, cheapest};
  }
  // The ad's try-out closes the panel itself.
  if (AdTryOutDue())
    if (const SeenButton* ad = s.button(Role::ShopAdTryOut)) return {true, ad};
  return {true, s.button(Role::WeaponsClose)};
}

}  // namespace splitfire::autoplay
