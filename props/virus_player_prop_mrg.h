// Turns every granted power-up into a named timer on the timer manager: the icon over the
// ship at once, the effect when the kind was not running yet, the ring every frame, and the
// undoing at the end. A kind granted again while it runs only refills its time and icon.
#pragma once

#include "engine/component.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "props/virus_prop_enum.h"

class VirusPlayer;
class VirusPlayerShootEffect;

class VirusPlayerPropMrg final : public engine::Component,
                                 public Tool::IEventListener<Events::VirusPropAddEvent> {
 public:
  static inline VirusPlayerPropMrg* instance = nullptr;

  VirusPlayerShootEffect* _shootEffect = nullptr;
  VirusPlayer* _player = nullptr;

  void OnEvent(Events::VirusPropAddEvent e) override;

  void AddActiveProp(float duration) { AddProp(VirusPropEnum::Active, duration); }
  void AddBigProp(float duration) { AddProp(VirusPropEnum::Big, duration); }
  void AddCallFriendProp(float duration) { AddProp(VirusPropEnum::CallFriend, duration); }
  void AddLimitMoveProp(float duration) { AddProp(VirusPropEnum::LimitMove, duration); }
  void AddShootNumProp(float duration) { AddProp(VirusPropEnum::ReinforceShootSpeed, duration); }
  void AddShootPowerProp(float duration) { AddProp(VirusPropEnum::ReinforceShootPower, duration); }
  void AddShootCoinProp(float duration) { AddProp(VirusPropEnum::ShootCoin, duration); }
  void AddWeakenProp(float duration) { AddProp(VirusPropEnum::Weaken, duration); }
  void AddShootRepulseProp(float duration) { AddProp(VirusPropEnum::ShootRepulse, duration); }

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void AddProp(VirusPropEnum kind, float duration);
};
