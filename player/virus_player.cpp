/*
 * Coordinates the ship's parts: it drives gun, movement, muzzle effect and side weapon from one
 * on_frame, and passes the game's orders on to them. SetPlayerState switches firing and control, a
 * touch by a virus raises game over, and Revive grants protection until the effect's flash ends.
 * Steps that run later, in tweens or in the flash's callback, look their objects up again by id.
 * Most parts are optional and tested before use.
 */
#include "player/virus_player.h"

#include <algorithm>

#include "enemy/layers.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "player/ui_virus_player_view.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_move.h"
#include "player/virus_player_prop_check.h"
#include "player/virus_player_shoot.h"
#include "player/virus_player_shoot_effect.h"
#include "presentation/presentation_hooks.h"
#include "save/player_data_manager.h"
#include "viceweapon/base_virus_vice_weapon.h"
#include "viceweapon/vice_weapon_effect.h"

namespace {
// Accepts null, so a lookup result can be passed straight in, as the last step of changes does
// with a mount that may be gone.
ViceWeaponEffect* WingsOf(engine::GameObject* mount) {
  return mount ? mount->get_component<ViceWeaponEffect>() : nullptr;
}

// Delayed steps hold objects by id: the ship may be gone when they run.
struct ObjectRef {
  engine::Scene* scene = nullptr;
  engine::ObjectId id = 0;
  // A null object is stored as id 0, for which get returns null, so an empty mount needs no
  // special case.
  explicit ObjectRef(engine::GameObject* go) : scene(go ? &go->scene() : nullptr), id(go ? go->id() : 0) {}
  engine::GameObject* get() const { return scene && id ? scene->find(id) : nullptr; }
};
}  // namespace

void VirusPlayer::on_create() {
  if (_upgradeEffect) _upgradeEffect->set_active(false);
  if (_playerShoot) {
    _playerShoot->_shootDuration = 0.1f;
    _playerShoot->_interval = 0.35f;
  }
  if (_playerMove) _playerMove->OnAwake();
  instance = this;
}

void VirusPlayer::on_destroy() {
  // The loop is played by the audio service, not by the ship, so it has to be stopped here to end
  // with it.
  if (_shotPlaying)
    if (auto* audio = context().service<engine::Audio>()) audio->stop(_shootAudioSource);
  // Cleared only if it still points here, so a newer ship that has registered itself is left in
  // place.
  if (instance == this) instance = nullptr;
}

void VirusPlayer::on_start() {
  _invincible = false;
  VirusPlayerDataAdapter::Load();
  ShotSound(false, false);
  if (_shootEffect) _shootEffect->InitiShootEffect(ShootEffectEnum::Normal);
  for (auto* mount : _weaponList)
    if (mount) mount->set_active(false);
  // With all mounts hidden, weapon 0 goes through the normal switch and therefore appears one
  // second later.
  InitiViceWeapon(0);
  _forceViruses.clear();
}

void VirusPlayer::on_frame() {
  const float dt = context().time().delta();
  if (_playerShoot) _playerShoot->OnUpdate(dt);
  if (_playerMove) _playerMove->OnUpdate(dt);
  if (_shootEffect) _shootEffect->OnUpdate();
  if (_curViceWeapon) _curViceWeapon->OnUpdate();
  // The shield follows the flag from here alone; set_active is called only when the two differ.
  if (wudizhaozi && wudizhaozi->active_self() != _invincible) wudizhaozi->set_active(_invincible);
}

// Gun, shot sound, muzzle effect and side weapon follow isShoot, while movement and the prop check
// follow isControl, so a ship can be steered without firing.
void VirusPlayer::SetPlayerState(bool isShoot, bool isControl) {
  if (_playerShoot) _playerShoot->IsStartShoot(isShoot);
  if (_playerMove) {
    _playerMove->OnAwake();
    _playerMove->IsControl = isControl;
  }
  if (_propCheck) _propCheck->IsControl = isControl;
  ShotSound(isShoot, isShoot && PlayerDataManager::Instance().Data.yinxiaoKaiguan);
  if (_shootEffect) _shootEffect->IsShoot(isShoot);
  if (_curViceWeapon) {
    _curViceWeapon->IsUpdate = isShoot;
    _curViceWeapon->Initi();
  }
}

void VirusPlayer::ShotSound(bool enabled, bool play) {
  _shotEnabled = enabled;
  const bool playing = enabled && play;
  if (playing == _shotPlaying) return;  // a loop already running is not restarted
  _shotPlaying = playing;
  auto* audio = context().service<engine::Audio>();
  if (!audio) return;
  if (playing)
    _shootAudioSource = audio->play("Sounds/PlayerShoot", kShotVolume, true);
  else
    audio->stop(_shootAudioSource);
}

// Every virus touching an unprotected ship raises game over, two in one step twice; the
// flow controller tolerates the repeat.
void VirusPlayer::on_trigger_enter(engine::Collider& other) {
  if (_invincible || !other.compare_tag(splitfire::GameTags::Virus)) return;
  Tool::EventManager::TriggerEvent(Events::VirusGameStateEvent(VirusGameState::GameOver));
  PlayVirusSound("PlayerDeath", 0.7f);
}

// The slow-down flag itself stays until the next SetPlayerState resets the movement.
void VirusPlayer::Revive() {
  _forceViruses = {};
  _invincible = true;
  // Protection ends in the flash's callback. Without an effect component nothing would ever end
  // it, so it is dropped at once.
  if (_shootEffect)
    _shootEffect->Flash([self = ObjectRef(&game_object())] {
      if (engine::GameObject* ship = self.get())
        if (auto* player = ship->get_component<VirusPlayer>()) player->_invincible = false;
    });
  else
    _invincible = false;
}

void VirusPlayer::Upgrade() {
  if (!_upgradeEffect) return;
  _upgradeEffect->set_active(true);
  // Real time: a hit-stop must not stretch the flash.
  context()
      .tweens()
      .delayed_call(kUpgradeFlashSeconds,
                    [flash = ObjectRef(_upgradeEffect)] {
                      if (engine::GameObject* go = flash.get()) go->set_active(false);
                    })
      .set_real_time();
}

void VirusPlayer::InitiViceWeapon(int index) {
  // An index outside the list changes nothing, and the present weapon stays.
  if (index < 0 || index >= static_cast<int>(_weaponList.size())) return;
  engine::GameObject* mount = _weaponList[static_cast<std::size_t>(index)];
  if (mount) {
    _curViceWeapon = mount->get_component<BaseVirusViceWeapon>();
    if (_curViceWeapon) _curViceWeapon->Initi();
  }
  if (index == 0) {
    changes(mount, 0);
    return;
  }
  if (auto* wings = WingsOf(mount)) wings->Ready();
  changes(mount, index);
  // Keeps the highest index reached: after 5, choosing 2 leaves it at 5. Weapon 0 returns earlier
  // and never touches it.
  currWp = std::max(currWp, index);
}

// Old wings leave (1 s), the new mount comes in with its wings (1 s), then the rest is put away.
// A switch made while another runs wins: the older one's last step would otherwise put the
// newer mount away again.
void VirusPlayer::changes(engine::GameObject* weapon, int index) {
  std::vector<ObjectRef> mounts;
  // Null mounts are stored too, so a position in this copy still equals the weapon index.
  for (auto* mount : _weaponList) mounts.emplace_back(mount);
  const ObjectRef chosen(weapon);
  const ObjectRef self(&game_object());
  // If a switch gets serial 7 and another follows half a second later with 8, the remaining steps
  // of the first compare 7 with 8 and do nothing.
  const int serial = ++_switchSerial;
  // Also false when the ship is gone, which ends the later steps in the same way.
  auto current = [self, serial] {
    engine::GameObject* ship = self.get();
    auto* player = ship ? ship->get_component<VirusPlayer>() : nullptr;
    return player && player->_switchSerial == serial;
  };
  context()
      .tweens()
      .sequence()
      .append_callback([mounts, index] {
        // Only mounts now shown fade, and the chosen one is left out, so selecting the present
        // weapon again does not send its wings away.
        for (std::size_t i = 0; i < mounts.size(); ++i)
          if (engine::GameObject* mount = mounts[i].get();
              mount && static_cast<int>(i) != index && mount->active_self())
            if (auto* wings = WingsOf(mount)) wings->FadeIn();
      })
      .append_interval(1)
      .append_callback([chosen, current] {
        engine::GameObject* mount = chosen.get();
        if (!mount || !current()) return;
        // Old and new mounts are both active from here until the last step, one second later,
        // hides the others.
        mount->set_active(true);
        if (auto* wings = WingsOf(mount)) wings->FadeOut();
        PlayVirusSound("Unlock", 0.7f);
      })
      .append_interval(1)
      .append_callback([mounts, chosen, index, current] {
        if (!current()) return;
        for (std::size_t i = 0; i < mounts.size(); ++i)
          if (engine::GameObject* mount = mounts[i].get(); mount && static_cast<int>(i) != index)
            mount->set_active(false);
        if (auto* wings = WingsOf(chosen.get())) wings->resetPos();
      });
}

void VirusPlayer::AddDecelerate(splitfire::BaseVirus* baseVirus) {
  // Each source is listed once, however often it reports. The pointer serves only as a key: it is
  // stored and compared, not dereferenced.
  if (std::find(_forceViruses.begin(), _forceViruses.end(), baseVirus) != _forceViruses.end()) return;
  if (_playerMove) _playerMove->Decelerate();
  _forceViruses.push_back(baseVirus);
}

// Removing a source never added still clears the flag once no source is left.
void VirusPlayer::RemoveDecelerate(splitfire::BaseVirus* baseVirus) {
  std::erase(_forceViruses, baseVirus);
  // With two sources, removing the first leaves the ship slow, and removing the second brings it
  // back to speed.
  if (_forceViruses.empty() && _playerMove) _playerMove->Recover();
}

// Slows the ship without listing a source, so a later RemoveDecelerate that finds the list empty
// ends this slow-down as well.
void VirusPlayer::Decelerate() {
  if (_playerMove) _playerMove->Decelerate();
}

// Ends the slow-down even while sources are listed, and leaves the list as it is.
void VirusPlayer::Recover() {
  if (_playerMove) _playerMove->Recover();
}

void VirusPlayer::AddPropItem(VirusPropEnum propEnum) {
  // The ship keeps no record of active power-ups here; without a view the three icon calls do
  // nothing.
  if (_playerView) _playerView->AddPropItem(propEnum);
}

void VirusPlayer::RemovePropItem(VirusPropEnum propEnum) {
  if (_playerView) _playerView->RemovePropItem(propEnum);
}

void VirusPlayer::UpdatePropItem(VirusPropEnum propEnum, float curTime, float totalTime) {
  if (_playerView) _playerView->UpdatePropItem(propEnum, curTime, totalTime);
}
