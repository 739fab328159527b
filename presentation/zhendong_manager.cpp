#include "presentation/zhendong_manager.h"

#include "engine/vibration.h"

void ZhendongManager::on_create() { instance = this; }

void ZhendongManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ZhendongManager::zhendongBofang() {
  ++_count;
  // There is no Java bridge on this platform, so ajc is never made.
  if (!ajc) engine::Vibration::of(context()).vibrate_short();
}
