#include "app/summary_menus.h"

#include <fmt/format.h>

#include "meta/duihuan_manager.h"
#include "save/player_data_manager.h"

namespace splitfire {

std::string MenuFigures() {
  const PlayerSave& r = PlayerDataManager::Instance().Data;
  int exchanges = 0;
  if (JinbiDuihuanManager::instance) exchanges += JinbiDuihuanManager::instance->exchanges;
  if (TiliDuihuanManager::instance) exchanges += TiliDuihuanManager::instance->exchanges;
  const int stamina_ads = TiliDuihuanManager::instance ? TiliDuihuanManager::instance->adsWatched : 0;
  return fmt::format(R"(,"exchanges":{},"stamina_ads":{},"diamonds":{},"stamina":{})", exchanges, stamina_ads,
                     r.zhuanshi, r.tilizhi);
}

}  // namespace splitfire
