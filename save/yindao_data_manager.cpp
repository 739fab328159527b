/*
 * Loads the tutorial flags on construction; SaveData writes them back under `jsonName`.
 */
#include "save/yindao_data_manager.h"

#include "save/read_write_json.h"

YindaoDataManager::YindaoDataManager() { ReadWriteJson::ReadJson(jsonName, Data); }

bool YindaoDataManager::SaveData() { return ReadWriteJson::WriteJson(jsonName, Data); }
