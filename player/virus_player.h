// The player's ship. It owns and drives its companions (main gun, movement, muzzle effect,
// power-up icons, secondary-weapon mounts) and decides the two switches (firing, control),
// invincibility, death on a virus's touch, the revive, which secondary weapon is mounted and
// how slow-down sources are counted. There is one ship; it is the global `instance`.
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "props/virus_prop_enum.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace splitfire {
class BaseVirus;
}

class BaseVirusViceWeapon;
class UIVirusPlayerView;
class VirusPlayerMove;
class VirusPlayerPropCheck;
class VirusPlayerShoot;
class VirusPlayerShootEffect;

class VirusPlayer : public engine::Component {
 public:
  static inline VirusPlayer* instance = nullptr;

  // Scene references; the ship's builder sets them.
  VirusPlayerShoot* _playerShoot = nullptr;
  VirusPlayerMove* _playerMove = nullptr;
  UIVirusPlayerView* _playerView = nullptr;
  VirusPlayerShootEffect* _shootEffect = nullptr;
  VirusPlayerPropCheck* _propCheck = nullptr;
  engine::Transform* _slowTransform = nullptr;
  std::vector<engine::GameObject*> _weaponList;  // 0: the bare ship; 1..8: secondary weapons
  engine::GameObject* _upgradeEffect = nullptr;
  engine::GameObject* wudizhaozi = nullptr;  // the shield, shown exactly while invincible
  float jisuanshesu = 5;                     // base firing interval of secondary weapons 1-4 and 7
  float jisuanshesu2 = 0.5f;                 // base charge time of secondary weapons 5, 6 and 8
  int currWp = 0;

  static constexpr float kUpgradeFlashSeconds = 0.75f;
  static constexpr float kShotVolume = 0.5f;

  void SetPlayerState(bool isShoot, bool isControl);
  void Revive();
  void Upgrade();
  void InitiViceWeapon(int index);
  void changes(engine::GameObject* weapon, int index);
  void AddDecelerate(splitfire::BaseVirus* baseVirus);
  void RemoveDecelerate(splitfire::BaseVirus* baseVirus);
  void Decelerate();
  void Recover();
  void AddPropItem(VirusPropEnum propEnum);
  void RemovePropItem(VirusPropEnum propEnum);
  void UpdatePropItem(VirusPropEnum propEnum, float curTime, float totalTime);

  bool Invincible() const { return _invincible; }
  // The looping shot sound: its source on, and the loop asked to play.
  bool ShotSoundEnabled() const { return _shotEnabled; }
  bool ShotSoundPlaying() const { return _shotPlaying; }
  void Invincible(bool value) { _invincible = value; }
  BaseVirusViceWeapon* CurViceWeapon() const { return _curViceWeapon; }
  engine::Transform* SlowTransform() const { return _slowTransform; }
  const std::vector<splitfire::BaseVirus*>& ForceViruses() const { return _forceViruses; }

 protected:
  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  void ShotSound(bool enabled, bool play);

  bool _invincible = false;
  engine::Voice _shootAudioSource;
  bool _shotEnabled = false, _shotPlaying = false;
  BaseVirusViceWeapon* _curViceWeapon = nullptr;
  int _switchSerial = 0;  // the latest mount switch; an older one's later steps stand down
  std::vector<splitfire::BaseVirus*> _forceViruses;
};
