#include "save/player_data_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "save/read_write_json.h"

// The reader already turns an absent list or upgrade record into an empty one, so the
// record needs no repair here; nothing is saved until a rule changes something.
PlayerDataManager::PlayerDataManager() : Data(ReadWriteJson::GetRandom()) {
  ReadWriteJson::ReadJson(jsonName, Data);
}

bool PlayerDataManager::SaveData() { return ReadWriteJson::WriteJson(jsonName, Data); }

void PlayerDataManager::jiluBingduName(const std::string& bingduName) {
  auto& list = Data.bingduList;
  if (std::find(list.begin(), list.end(), bingduName) != list.end()) return;
  list.push_back(bingduName);
  SaveData();
}

void PlayerDataManager::jiluBingdu(const BingduBean& bd) {
  auto& list = Data.bingduMsgList;
  if (std::any_of(list.begin(), list.end(),
                  [&](const BingduBean& b) { return b.bingduName == bd.bingduName; }))
    return;
  if (bd.id < 0 || static_cast<std::size_t>(bd.id) >= list.size()) {
    engine::log_warning("jiluBingdu: handbook slot " + std::to_string(bd.id) + " does not exist (" +
                        std::to_string(list.size()) + " slots); the entry is not recorded");
    return;
  }
  list[bd.id] = bd;
  SaveData();
}

void PlayerDataManager::SetGameingLanuage(int language) {
  Data.savelanguage = language;
  SaveData();
}
