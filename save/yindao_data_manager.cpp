#include "save/yindao_data_manager.h"

#include <memory>

#include "save/read_write_json.h"

namespace {
std::unique_ptr<YindaoDataManager> g_instance;
}

YindaoDataManager& YindaoDataManager::Instance() {
  if (!g_instance) g_instance = std::make_unique<YindaoDataManager>();
  return *g_instance;
}

void YindaoDataManager::ResetInstance() { g_instance.reset(); }

YindaoDataManager::YindaoDataManager() { ReadWriteJson::ReadJson(jsonName, Data); }

bool YindaoDataManager::SaveData() { return ReadWriteJson::WriteJson(jsonName, Data); }
