/*
 * Points the save files at given services, or detaches them, dropping both managers' records first
 * so that none loaded under the old binding is used with the next.
 */
#include "save/save_binding.h"

#include "engine/context.h"
#include "save/player_data_manager.h"
#include "save/read_write_json.h"
#include "save/yindao_data_manager.h"

void BindSaveFiles(engine::Storage& storage, engine::Clock& clock, engine::Random& random) {
  PlayerDataManager::ResetInstance();
  YindaoDataManager::ResetInstance();
  ReadWriteJson::Bind(storage, clock, random);
}

void BindSaveFiles(engine::Context& context) {
  BindSaveFiles(context.storage(), context.clock(), context.random());
}

void UnbindSaveFiles() {
  PlayerDataManager::ResetInstance();
  YindaoDataManager::ResetInstance();
  ReadWriteJson::Unbind();
}
