#include "presentation/zhendong_manager.h"

#include <string>

#include "engine/log.h"

void ZhendongManager::on_create() { instance = this; }

void ZhendongManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ZhendongManager::zhendongBofang() {
  ++_count;
  // There is no Java bridge on this platform, so ajc is never made and the call ends here.
  if (!ajc)
    engine::log_debug(std::string("ZhendongManager: ") + kPluginMethod + " skipped, no vibration plugin");
}
