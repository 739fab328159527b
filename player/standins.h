// What the ship reaches that belongs to systems not built yet: the secondary weapons and
// their wing effects, the HUD's energy value, and sound. Each is one replaceable piece here;
// the owners assign the calls (or implement the two interfaces) when they exist, and a new
// game context puts the defaults back.
#pragma once

#include <functional>
#include <string_view>

// The secondary weapon on a mount of the ship's _weaponList. The real weapon base implements
// it; the ship finds it on the mount with get_component.
class IViceWeapon {
 public:
  virtual ~IViceWeapon() = default;
  virtual void Initi() = 0;  // re-arms and re-reads the firing interval
  virtual void SetIsUpdate(bool isUpdate) = 0;
  virtual void OnUpdate() = 0;
};

// The wings of a mount (ViceWeaponEffect): where the mount-switch animation moves them.
class IViceWeaponEffect {
 public:
  virtual ~IViceWeaponEffect() = default;
  virtual void Ready() = 0;    // wings at x -8 and +8
  virtual void FadeIn() = 0;   // wings slide down and away
  virtual void FadeOut() = 0;  // wings snap to x 0, then slide out to their places
  virtual void resetPos() = 0;
};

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
