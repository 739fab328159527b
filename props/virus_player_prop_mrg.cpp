/*
 * Turns a granted power-up into callbacks on a timer named after its kind. An event passes the
 * range check in OnEvent and reaches AddProp, which joins the kind's start and end rules from
 * kRules with the icon calls on the ship; the public shortcuts go to AddProp directly. The rules
 * look up the spawner, the flow controller and the ship at the moment they run, so when one of
 * these is gone its part simply does nothing.
 */
#include "props/virus_player_prop_mrg.h"

#include <memory>
#include <string>

#include "engine/object.h"
#include "flow/virus_game_mrg.h"
#include "foundation/timer_manager.h"
#include "player/virus_player.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_shoot_effect.h"
#include "props/prop_stats.h"
#include "waves/virus_mrg.h"

namespace {

using Adapter = VirusPlayerDataAdapter;
using splitfire::VirusMrg;

// The timers outlive neither the ship nor the manager in play, but a test may remove the ship
// first: the ship's parts are reached through the live instance, the stats always.
VirusPlayer* Ship() { return VirusPlayerPropMrg::instance ? VirusPlayerPropMrg::instance->_player : nullptr; }

void Muzzle(ShootEffectEnum look) {
  if (auto* self = VirusPlayerPropMrg::instance; self && self->_shootEffect)
    self->_shootEffect->InitiShootEffect(look);
}

void Spawner(void (VirusMrg::*call)()) {
  if (VirusMrg::HasInstance()) (VirusMrg::Instance().*call)();
}

void Flow(void (VirusGameMrg::*call)()) {
  if (VirusGameMrg::instance) (VirusGameMrg::instance->*call)();
}

void ShipDo(void (VirusPlayer::*call)()) {
  if (VirusPlayer* ship = Ship()) (ship->*call)();
}

// A start and its undoing. The lambdas capture nothing, so they convert to plain function pointers
// and the table can be constexpr.
struct PropRule {
  void (*start)();
  void (*end)();
};

// Indexed by VirusPropEnum.
constexpr PropRule kRules[] = {
    {[] { Spawner(&VirusMrg::ActiveVirus); }, [] { Spawner(&VirusMrg::UnActiveVirus); }},
    {[] { Spawner(&VirusMrg::StartBiggerVirus); }, [] { Spawner(&VirusMrg::RecoverBiggerVirus); }},
    {[] { Flow(&VirusGameMrg::AddFriend); }, [] { Flow(&VirusGameMrg::RemoveFriend); }},
    {[] { ShipDo(&VirusPlayer::Decelerate); }, [] { ShipDo(&VirusPlayer::Recover); }},
    {[] { Adapter::MulShootNum(2); }, [] { Adapter::MulHalfShootNum(); }},
    {[] { Adapter::MulShootPower(2); }, [] { Adapter::MulHalfShootPower(); }},
    {[] { Adapter::SetIsShootCoin(true); },
     [] {
       // The coin look is put on by onCreate in AddProp, not by this rule's start, but it is taken
       // off here.
       Muzzle(ShootEffectEnum::Normal);
       Adapter::SetIsShootCoin(false);
     }},
    {[] { Spawner(&VirusMrg::WeakenVirus); }, [] { Spawner(&VirusMrg::NotWeakenVirus); }},
    {[] { Adapter::SetIsRepulse(true); }, [] { Adapter::SetIsRepulse(false); }},
};
// A kind named in the enumeration's table but given no rule stops the build here; the order of the
// rules is not checked.
static_assert(std::size(kRules) == kVirusPropEnumNames.size());

}  // namespace

void VirusPlayerPropMrg::on_create() {
  PropStats::EnsureReset();
  if (!_player) _player = game_object().get_component<VirusPlayer>();
  instance = this;
}

void VirusPlayerPropMrg::on_destroy() {
  if (instance == this) instance = nullptr;
}

void VirusPlayerPropMrg::on_enable() { Tool::EventManager::AddListener<Events::VirusPropAddEvent>(this); }
void VirusPlayerPropMrg::on_disable() { Tool::EventManager::RemoveListener<Events::VirusPropAddEvent>(this); }

void VirusPlayerPropMrg::OnEvent(Events::VirusPropAddEvent e) {
  const auto index = static_cast<std::size_t>(e.PropEnum);
  // A negative value becomes a huge index in the cast, so this one test rejects both ends. AddProp
  // itself indexes without a check.
  if (index >= std::size(kRules)) return;
  AddProp(e.PropEnum, e.Duration);
}

void VirusPlayerPropMrg::AddProp(VirusPropEnum kind, float duration) {
  const PropRule& rule = kRules[static_cast<std::size_t>(kind)];
  const std::string name(VirusPropEnumName(kind));
  auto onCreate = [kind] {
    if (VirusPlayer* ship = Ship()) ship->AddPropItem(kind);
    if (kind == VirusPropEnum::ShootCoin) Muzzle(ShootEffectEnum::Coin);
  };
  // The callbacks run after AddProp has returned: the reference to the rule stays good because
  // kRules is static, while the name is a local and must be copied.
  auto onStart = [&rule, name] {
    PropStats::powerups[name] += 1;
    rule.start();
  };
  auto onFrame = [kind, duration](float left) {
    if (VirusPlayer* ship = Ship()) ship->UpdatePropItem(kind, left, duration);
  };
  auto onEnd = [&rule, kind, name] {
    rule.end();
    if (VirusPlayer* ship = Ship()) ship->RemovePropItem(kind);
    // The same name that AddTimer was given, so only this kind's timer is dropped.
    TimerManager::Instance().RemoveTimer(name);
  };
  TimerManager::Instance().AddTimer(name,
                                    std::make_shared<Timer>(duration, onFrame, onEnd, onStart, onCreate));
}
