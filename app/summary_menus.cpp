/*
 * Gathers the menu figures from two sources, the save record and the counters kept by the menu
 * managers, and formats them as one fragment. A manager that does not exist counts as 0.
 */
#include "app/summary_menus.h"

#include <fmt/format.h>

#include "meta/duihuan_manager.h"
#include "meta/tujian_manager.h"
#include "meta/yindao_manager.h"
#include "presentation/rewarded_ad.h"
#include "save/player_data_manager.h"

namespace splitfire {

std::string MenuFigures() {
  const PlayerSave& r = PlayerDataManager::Instance().Data;
  // The total of both exchange managers. The coin part is also printed alone, so 3 coin and 2
  // stamina exchanges give exchanges 5 and coin_exchanges 3.
  int exchanges = 0;
  if (JinbiDuihuanManager::instance) exchanges += JinbiDuihuanManager::instance->exchanges;
  if (TiliDuihuanManager::instance) exchanges += TiliDuihuanManager::instance->exchanges;
  const int stamina_ads = TiliDuihuanManager::instance ? TiliDuihuanManager::instance->adsWatched : 0;
  const int coin_exchanges = JinbiDuihuanManager::instance ? JinbiDuihuanManager::instance->exchanges : 0;
  const int handbook_claims = TujianMsgManager::instance ? TujianMsgManager::instance->claims : 0;
  const int handbook_pages = TujianMsgManager::instance ? TujianMsgManager::instance->opened : 0;
  // Counted from the flags in the record, one for each entry that has them set, unlike the claims
  // counter of the manager above.
  int met = 0, claimed = 0;
  for (const BingduBean& b : r.bingduMsgList) {
    met += b.isjiesuo;
    claimed += b.isLingqu;
  }
  // The intro flag is inverted: while it is set, intro_seen prints false.
  return fmt::format(
             R"(,"exchanges":{},"stamina_ads":{},"stamina":{},"handbook_met":{},"handbook_claims":{})",
             exchanges, stamina_ads, r.tilizhi, met, handbook_claims) +
         fmt::format(R"(,"intro_seen":{},"tutorial_step":{})", r.isKaichangbai ? "false" : "true",
                     YindaoManager::Step()) +
         fmt::format(
             R"(,"coin_exchanges":{},"handbook_pages":{},"handbook_kinds_claimed":{},"ads_watched":{})",
             coin_exchanges, handbook_pages, claimed,
             GugeGuanggaoManager::instance ? GugeGuanggaoManager::instance->rewardsGranted : 0);
}

}  // namespace splitfire
