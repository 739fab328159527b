// A short vibration on every virus death. Only the Android build has the vibration plugin;
// elsewhere the call goes to the engine's vibration, which can only rumble a game controller
// in the player's hands.
#pragma once

#include <cstdint>

#include "foundation/mono.h"

class ZhendongManager final : public Mono {
 public:
  static inline ZhendongManager* instance = nullptr;

  static constexpr const char* kPluginClass = "com.zhendong.zhendongmokuai.ZhendongManager";
  static constexpr const char* kPluginMethod = "CVibrateShort";

  // Handle of the plugin class; none on this platform.
  void* ajc = nullptr;

  void zhendongBofang();
  // Vibrations asked for so far, with or without a plugin.
  std::uint64_t ZhendongCount() const { return _count; }

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  std::uint64_t _count = 0;
};
