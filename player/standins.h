// What the ship reaches that belongs to systems not built yet: the HUD's energy value and
// sound. Each is one replaceable piece here; the owners assign the calls when they exist, and a
// new game context puts the defaults back.
#pragma once

#include <functional>
#include <string_view>

struct PlayerStandIns {
  // One-shot sound by its VirusSoundType name ("PlayerDeath", "Unlock").
  static inline std::function<void(std::string_view sound, float volume)> PlaySound;
  // The HUD's energy value nenglzhi (0..1); the default keeps its own value.
  static inline std::function<float()> GetNenglzhi;
  static inline std::function<void(float)> SetNenglzhi;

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
