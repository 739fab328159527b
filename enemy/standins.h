// Everything a virus reaches that belongs to systems not built yet (combo counter, vibration,
// camera shake, sound, bubbles, hurt and heal effects, death explosions, buffs).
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
  // Death burst "Explosion<n>" (n 1..4) with `fragments` pieces, at scale `scale`.
  static inline std::function<void(int n, int fragments, engine::Vec3 at, float scale)> DeathExplosion;
  // Bubble effect of a virus: set up at spawn, recoloured when the colour level changes.
  static inline std::function<void(engine::GameObject& virus, int order, int splitLevel, int colorLevel)>
      BubbleInit;
  static inline std::function<void(engine::GameObject& virus, int colorLevel)> BubbleSprite;
  // Hurt flash (main gun hits) and the heal effect per healer.
  static inline std::function<void(BaseVirus& virus)> HurtEffect;
  static inline std::function<void(BaseVirus& virus, ICure* healer)> CureEffectStart;
  static inline std::function<void(BaseVirus& virus, ICure* healer)> CureEffectStop;
  // The virus buffs (speed-up, growth, weakening): cleared at birth, started and stopped by
  // the spawner's hooks for every live virus.
  static inline std::function<void(BaseVirus& virus)> BuffsClear;
  static inline std::function<void(BaseVirus& virus, int buff)> BuffStart;
  static inline std::function<void(BaseVirus& virus, int buff)> BuffStop;

  template <class F, class... Args>
  static void Call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
  }
  // Back to the no-ops (a new game context).
  static void Reset();
  // Registers Reset with the game-context reset, once; the spawner and births call it.
  static void EnsureReset();
};

// Buff numbers of BuffStart/BuffStop, in the order of the spawner's three lists.
enum class VirusBuffKind : int { Active = 1, Bigger = 2, Weaken = 3 };

}  // namespace splitfire
