// Everything a virus reaches that belongs to systems not built yet (combo counter, vibration,
// camera shake, sound, bubbles).
// Each is a replaceable call, a no-op until its owner assigns it; the owners assign them when
// they start, and a new game context puts the no-ops back.
#pragma once

#include <functional>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"

namespace splitfire {

class ICure;
class BaseVirus;

struct VirusStandIns {
  // Combo counter: one more kill in the window (ComboM).
  static inline std::function<void()> ComboKill;
  // A short vibration on a kill (ZhendongManager.zhendongBofang).
  static inline std::function<void()> Vibrate;
  // Camera shake on a kill with effect (VirusCameraShake.Shake).
  static inline std::function<void()> CameraShake;
  // One-shot sound by its VirusSoundType name, at a world point.
  static inline std::function<void(std::string_view sound, float volume, engine::Vec3 at)> PlaySound;
  // Bubble effect of a virus: set up at spawn, recoloured when the colour level changes.
  static inline std::function<void(engine::GameObject& virus, int order, int splitLevel, int colorLevel)>
      BubbleInit;
  static inline std::function<void(engine::GameObject& virus, int colorLevel)> BubbleSprite;

  template <class F, class... Args>
  static void Call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
  }
  // Back to the no-ops (a new game context).
  static void Reset();
  // Registers Reset with the game-context reset, once; the spawner and births call it.
  static void EnsureReset();
};

}  // namespace splitfire
