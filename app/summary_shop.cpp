/*
 * Formats the shop's figures from the save record and two singletons, either of which may be
 * absent and then gives 0.
 */
#include <fmt/format.h>

#include "app/summary_menus.h"
#include "meta/shop_manager.h"
#include "save/player_data_manager.h"
#include "ui/show_and_hide_wepen_manager.h"

namespace splitfire {

std::string ShopFigures() {
  const PlayerSave& r = PlayerDataManager::Instance().Data;
  const int offer = ShopManager::OfferSlot();
  // Both bounds are tested before the list is indexed: with 8 entries, an offer of -1 or 8 reads
  // as not owned.
  const bool offer_owned = offer >= 0 && offer < static_cast<int>(r.fuwuqiList.size()) &&
                           r.fuwuqiList[static_cast<std::size_t>(offer)].isjiesuo;
  return fmt::format(
      R"(,"offer_owned":{},"shop_ad_tryouts":{},"weapon_switches":{},"weapon_selected":{})",
      offer_owned ? "true" : "false", ShiyongJaince::instance ? ShiyongJaince::instance->shopAdTryOuts : 0,
      ShowAndHideWepenManager::instance ? ShowAndHideWepenManager::instance->switches : 0, r.currFuwuqi);
}

}  // namespace splitfire
