// Secondary weapons 5 and 6: four drones docked on the wings, charged one energy piece at a
// time. Full, they launch: weapon 5's drones take stations around one virus and fire at it,
// weapon 6's keep formation beside the ship and turn their guns on one. Nine shots each, a
// piece going out every third, then each drone flies home; all four home, charging restarts.
#pragma once

#include <array>

#include "viceweapon/base_virus_vice_weapon.h"

class ViceDroneWeapon;

// A drone bullet: straight along its up axis until it leaves the field or hits a virus.
class ViceBullet5 : public engine::Component {
 public:
  float _moveSpeed = 14;
  float _damageValue = 0;

 protected:
  void on_frame() override;
  void on_trigger_enter(engine::Collider& other) override;
};

class ViceBullet6 : public ViceBullet5 {};

// What both drones share: pieces, small wings, the shot count-down and the flight home.
// A drone flies and aims along its right axis; its muzzle's up axis points the same way.
class ViceMiniCanon : public engine::Component {
 public:
  std::array<engine::GameObject*, 3> _pieces{};
  engine::GameObject* _leftWing = nullptr;
  engine::GameObject* _rightWing = nullptr;
  engine::GameObject* _shootPos = nullptr;
  engine::GameObject* _shootEffect = nullptr;
  float _shootDuration = 0.3f;
  viceweapon::Ref _target;
  int _bulletCount = 0;
  float _totalTime = 0;
  bool IsControl = false;  // allowed to fly home

  static constexpr int kShots = 9;
  static constexpr float kSpeed = 10;
  static constexpr float kWingDegrees = 45;
  static constexpr float kWingSeconds = 0.5f;

  void InitiPiece(ViceDroneWeapon* weapon);
  void ChargeEnergy(int index);
  void OpenWings();
  void TurnOffWings();
  // Starts the flight home to dock point `index`; stopped by StopHoming or the next InitiPiece.
  void StartHoming(int index);
  void StopHoming() { _homing = Homing::None; }
  bool IsHoming() const { return _homing != Homing::None; }
  int ShotsLeft() const { return _bulletCount; }

 protected:
  engine::Vec2 Right() const;
  void TurnWings(float from, float to);
  void SetRight(engine::Vec2 right);
  // One shot if any is left: the piece count-down, the bullet, the sound and the muzzle flash.
  // The last one ends the sortie (EndSortie).
  void Shoot();
  void FlyHomeIfControlled();
  virtual void EndSortie() = 0;
  virtual float Damage() = 0;
  virtual const char* BulletName() const = 0;
  // The flight home, one frame; true while it runs.
  bool StepHome(float dt);

  ViceDroneWeapon* _weapon = nullptr;

 private:
  enum class Homing { None, Flying, Gliding };
  Homing _homing = Homing::None;
  int _dock = 0;
  float _glide = 0;
};

class VirusVice5MiniCanon : public ViceMiniCanon {
 public:
  bool _isStartShoot = false;
  bool _isFllow = false;
  bool _isLerp = false;  // settling on the station
  float _angle = 0;
  float _lerpDelta = 0;
  float _radius = 0;

  void Initi(engine::GameObject* target, float angle);

 protected:
  void on_frame() override;
  void EndSortie() override;
  float Damage() override;
  const char* BulletName() const override { return "ViceBullet_5"; }
};

class VirusVice6MiniCanon : public ViceMiniCanon {
 public:
  engine::GameObject* _fllower = nullptr;
  bool _isLerp = false;  // out and active

  void Initi(engine::GameObject* target, engine::GameObject* fllower);

 protected:
  void on_frame() override;
  void EndSortie() override;
  float Damage() override;
  const char* BulletName() const override { return "ViceBullet_6"; }
};

class ViceDroneWeapon : public BaseVirusViceWeapon {
 public:
  std::array<ViceMiniCanon*, 4> _miniCanons{};
  std::array<engine::GameObject*, 4> _dockPoss{};
  std::array<engine::GameObject*, 4> readyPoss{};
  engine::GameObject* _leftWing = nullptr;
  engine::GameObject* _rightWing = nullptr;
  float _chargeEnergyDuration = 0.5f;
  bool _isEnergyFull = false;
  float _totalTime = 0;
  int _miniIndex = 0;
  int _curPiece = -1;
  int _backCount = 0;

  static constexpr float kLaunchSeconds = 0.5f;
  static constexpr float kTargetDelay = 0.5f;

  void Initi() override;
  void ReIniti() override;
  void resetShesu() override;
  void OnUpdate() override;
  void BackToDock(ViceMiniCanon& canon);
  // A drone's flight home has ended at its dock.
  virtual void Docked();

  engine::GameObject* Dock(int i) const { return _dockPoss[static_cast<std::size_t>(i)]; }
  engine::GameObject* WingOf(int i) const { return i < 2 ? _leftWing : _rightWing; }
  int IndexOf(const ViceMiniCanon& canon) const;

 protected:
  void Launch();
  virtual void ChooseTargets() = 0;
  virtual bool TargetsInRealTime() const = 0;
};

class VirusVice5Weapon : public ViceDroneWeapon {
 protected:
  void ChooseTargets() override;
  bool TargetsInRealTime() const override { return true; }
};

class VirusVice6Weapon : public ViceDroneWeapon {
 public:
  void Docked() override;

 protected:
  void ChooseTargets() override;
  bool TargetsInRealTime() const override { return false; }
};
