// What the ship reaches that belongs to systems not built yet: the power-up pick-up sensor,
// the power-up icons, the HUD's energy value, and sound. Each is one replaceable piece here;
// the owners assign the calls when they exist, and a new game context puts the defaults back.
#pragma once

#include <functional>
#include <string_view>

#include "props/virus_prop_enum.h"

namespace engine {
class GameObject;
}

struct PlayerStandIns {
  // One-shot sound by its VirusSoundType name ("PlayerDeath", "Unlock").
  static inline std::function<void(std::string_view sound, float volume)> PlaySound;
  // The looping shot sound: its source enabled, and playing when asked.
  static inline std::function<void(bool enabled, bool play)> ShotSound;
  // VirusPlayerPropCheck.IsControl: pick-ups follow the control switch.
  static inline std::function<void(bool isControl)> PropCheckControl;
  // The HUD's energy value nenglzhi (0..1); the default keeps its own value.
  static inline std::function<float()> GetNenglzhi;
  static inline std::function<void(float)> SetNenglzhi;
  // A power-up icon for the column over the ship: the default makes a plain object, and
  // drops it again on release (the prop pool's "PropItem" replaces both).
  static inline std::function<engine::GameObject*(VirusPropEnum propEnum)> SpawnPropIcon;
  static inline std::function<void(engine::GameObject& icon)> DespawnPropIcon;
  // The ring of an icon: fill 0..1 (1 on a refill).
  static inline std::function<void(engine::GameObject& icon, float fill)> SetPropIconFill;

  template <class F, class... Args>
  static void Call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
  }

  static float Nenglzhi() { return GetNenglzhi ? GetNenglzhi() : nenglzhi_; }
  static void Nenglzhi(float value) {
    if (SetNenglzhi)
      SetNenglzhi(value);
    else
      nenglzhi_ = value;
  }

  static void Reset();
  // Registers Reset with the game-context reset, once.
  static void EnsureReset();

 private:
  static inline float nenglzhi_ = 0;
};
