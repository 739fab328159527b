/*
 * Adds up the flips of the switches found in the scene and joins them with the settings held in
 * the save record.
 */
#include <fmt/format.h>

#include <vector>

#include "app/summary_menus.h"
#include "engine/scene.h"
#include "presentation/kai_guan_manager.h"
#include "save/player_data_manager.h"
#include "ui/shezhi_manager.h"

namespace splitfire {

std::string SettingsFigures(const engine::Scene& scene) {
  std::vector<KaiGuanManager*> switches;
  scene.find_objects_of_type(switches, true);
  int flips = 0;
  for (const KaiGuanManager* s : switches) flips += s->flips;
  const PlayerSave& r = PlayerDataManager::Instance().Data;
  // The stored settings go in without quotes, so their types must be ones fmt prints as a bare
  // JSON number or boolean.
  return fmt::format(R"(,"switch_flips":{},"sound_on":{},"music_on":{},"language_choices":{},"language":{})",
                     flips, r.yinxiaoKaiguan, r.yinyueKaiguan,
                     ShezhiManager::instance ? ShezhiManager::instance->languageChoices : 0, r.savelanguage);
}

}  // namespace splitfire
