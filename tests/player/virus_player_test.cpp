/*
 * Steps a small game world frame by frame and checks the player's ship from outside: touches that
 * raise GameOver, the revive flash, slow-downs, weapon mounts, power-up icons and the upgrade
 * flash. Each test builds its own PlayerWorld, calls the ship, advances time and then reads public
 * state, a recorder or a log. Recorders and logs keep growing through a test, so later
 * expectations are running totals. Because effects are timed, the steps between a call and its
 * check are part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/ui_virus_player_view.h"
#include "player/virus_player_prop_check.h"
#include "player/virus_player_shoot_effect.h"
#include "props/ui_prop_item.h"
#include "save/player_data_manager.h"
#include "tests/player/player_world.h"
#include "tests/support/sound_log.h"
#include "viceweapon/base_virus_vice_weapon.h"
#include "viceweapon/vice_weapon_effect.h"

namespace splitfire::testing {
namespace {

// Counts over everything the recorder has gathered so far, so the expected values in a test add up
// (0, 1, 2, 4) instead of starting again after each check.
int GameOvers(const BusRecorder& bus) {
  int n = 0;
  for (auto s : bus.states) n += s == VirusGameState::GameOver;
  return n;
}

// A still virus, placed by hand.
BaseVirus& StillVirus(PlayerWorld& w, engine::Vec3 at) {
  return w.Spawn("NormalVirus", Data(8, 1000, 1, 0), at);
}

TEST(ShipDeath, EachTouchOfAVirusRaisesGameOverOnce) {
  PlayerWorld w;
  BusRecorder bus;
  SoundLog sounds(w);
  // Shooting off, control on: the gun holds its fire while the virus sits straight above the ship.
  w.ship->SetPlayerState(false, true);
  BaseVirus& virus = StillVirus(w, w.ShipPos() + engine::Vec3{0, 3, 0});
  w.step(3);
  EXPECT_EQ(GameOvers(bus), 0);

  virus.game_object().transform().set_position(w.ShipPos());
  w.step(10);  // touching all along: one touch
  EXPECT_EQ(GameOvers(bus), 1);
  EXPECT_EQ(sounds.Names(), std::vector<std::string>{"PlayerDeath"});
  EXPECT_EQ(sounds.Plays(), 1u);

  // The virus has to leave and be stepped apart first, otherwise coming back would still belong to
  // the first touch and raise nothing.
  virus.game_object().transform().set_position(w.ShipPos() + engine::Vec3{0, 3, 0});
  w.step(2);
  virus.game_object().transform().set_position(w.ShipPos());
  w.step(2);
  EXPECT_EQ(GameOvers(bus), 2) << "a second touch";

  // Two viruses arriving in the same step: two raises.
  virus.game_object().transform().set_position(w.ShipPos() + engine::Vec3{0, 3, 0});
  BaseVirus& other = StillVirus(w, w.ShipPos() + engine::Vec3{2, 3, 0});
  w.step(2);
  // The two sit 0.2 to either side of the ship, both touching it, so the total goes from 2 to 4. A
  // guard that let through one raise per step would stop at 3.
  virus.game_object().transform().set_position(w.ShipPos() + engine::Vec3{0.2f, 0, 0});
  other.game_object().transform().set_position(w.ShipPos() - engine::Vec3{0.2f, 0, 0});
  w.step(2);
  EXPECT_EQ(GameOvers(bus), 4);
}

TEST(ShipDeath, InvincibleForTheReviveFlashThenMortalAgain) {
  PlayerWorld w;
  BusRecorder bus;
  w.ship->Revive();
  w.ship->SetPlayerState(true, true);
  EXPECT_TRUE(w.ship->Invincible());
  w.step();
  engine::GameObject* shield = w.ship->wudizhaozi;
  engine::GameObject* marker = w.ship->_shootEffect->_reviveObj;
  EXPECT_TRUE(shield->active_self());
  EXPECT_TRUE(marker->active_self());

  // Spawned right on the ship, so it overlaps for all ten steps.
  BaseVirus& virus = StillVirus(w, w.ShipPos());
  w.step(10);
  EXPECT_EQ(GameOvers(bus), 0) << "ignored while invincible";
  // Moved off before the protection ends, so that the later contact is a new touch.
  virus.game_object().transform().set_position(w.ShipPos() + engine::Vec3{0, 4, 0});

  // 2.5 s and the eleven single steps before it still fall short of 3 s; the next 0.6 s goes past
  // it.
  w.step_seconds(2.5);
  EXPECT_TRUE(w.ship->Invincible());
  w.step_seconds(0.6);  // 3 s after the revive
  EXPECT_FALSE(w.ship->Invincible());
  EXPECT_FALSE(shield->active_self());
  EXPECT_FALSE(marker->active_self());

  virus.game_object().transform().set_position(w.ShipPos());
  w.step(2);
  EXPECT_EQ(GameOvers(bus), 1);
}

TEST(ShipDeath, ARevivalForgetsSlowDownSourcesTheFlagGoesWithTheNextState) {
  PlayerWorld w;
  w.ship->SetPlayerState(true, true);
  BaseVirus& a = StillVirus(w, {-3, 5, 0});
  BaseVirus& b = StillVirus(w, {0, 5, 0});
  BaseVirus& c = StillVirus(w, {3, 5, 0});
  // The fourth entry repeats a. Sources are held as a set and not as a tally, which is why a
  // single RemoveDecelerate(&a) below is enough to drop it.
  for (BaseVirus* v : {&a, &b, &c, &a}) w.ship->AddDecelerate(v);
  EXPECT_EQ(w.ship->ForceViruses().size(), 3u) << "a source added twice counts once";
  w.ship->RemoveDecelerate(&a);
  w.ship->RemoveDecelerate(&b);
  EXPECT_TRUE(w.Move()._isSlowDown) << "slow until the last source leaves";
  w.ship->RemoveDecelerate(&c);
  EXPECT_FALSE(w.Move()._isSlowDown);
  w.ship->RemoveDecelerate(&c);  // never there: harmless
  EXPECT_FALSE(w.Move()._isSlowDown);

  w.ship->AddDecelerate(&a);
  w.ship->Revive();
  EXPECT_TRUE(w.ship->ForceViruses().empty());
  // Revive empties the sources but leaves the movement's flag alone. With no source left to
  // remove, the flag waits for the next SetPlayerState to clear it.
  EXPECT_TRUE(w.Move()._isSlowDown);
  w.ship->SetPlayerState(true, true);
  EXPECT_FALSE(w.Move()._isSlowDown);
}

TEST(ShipState, SwitchesReachTheGunTheMovementTheEffectAndTheSound) {
  PlayerWorld w;
  struct Case {
    bool shoot, control;
  };
  // Shooting and control are switched separately; the middle case, a ship that moves without
  // firing, shows which parts follow which switch.
  for (Case c : {Case{true, true}, Case{false, true}, Case{false, false}}) {
    w.ship->SetPlayerState(c.shoot, c.control);
    EXPECT_EQ(w.Gun().IsStartShoot(), c.shoot);
    EXPECT_EQ(w.Move().IsControl, c.control);
    EXPECT_EQ(w.ship->_shootEffect->IsShoot(), c.shoot);
    EXPECT_EQ(w.ship->_shootEffect->game_object().active_self(), c.shoot);
    EXPECT_EQ(w.ship->ShotSoundEnabled(), c.shoot);
    EXPECT_EQ(w.ship->ShotSoundPlaying(), c.shoot);
    EXPECT_EQ(w.ship->_propCheck->IsControl, c.control);
  }
  // Turned off before the state is set, so the call meets a save with sound effects off. The ship
  // still records that it wants the shot sound, but nothing plays.
  PlayerDataManager::Instance().Data.yinxiaoKaiguan = false;
  w.ship->SetPlayerState(true, true);
  EXPECT_TRUE(w.ship->ShotSoundEnabled());
  EXPECT_FALSE(w.ship->ShotSoundPlaying()) << "sound effects off: enabled, silent";
}

// A weapon and its wings on a mount that note what the ship asks of them.
class FakeWeapon : public BaseVirusViceWeapon {
 public:
  explicit FakeWeapon(std::vector<std::string>& log) : log_(&log) {}
  // Notes whether IsUpdate was already on at the moment of the call, so the log tells the call at
  // mounting from the one made after switching on.
  void Initi() override { log_->push_back(IsUpdate ? "Initi:on" : "Initi"); }
  void ReIniti() override {}
  void resetShesu() override {}
  void OnUpdate() override { ++updates; }
  int updates = 0;

 private:
  std::vector<std::string>* log_;
};

class FakeWings : public ViceWeaponEffect {
 public:
  // Shares its vector with the weapon on the same mount, so the entries show the order of calls
  // across both.
  explicit FakeWings(std::vector<std::string>& log) : log_(&log) {}
  void Ready() override { log_->push_back("Ready"); }
  void FadeIn() override { log_->push_back("FadeIn"); }
  void FadeOut() override { log_->push_back("FadeOut"); }
  void resetPos() override { log_->push_back("resetPos"); }

 private:
  std::vector<std::string>* log_;
};

// Puts a mount with a fake weapon and wings, noting what the ship asks of them, in place of
// the ship's own mount `index`.
FakeWeapon& Fake(PlayerWorld& w, int index, std::vector<std::string>& log) {
  engine::GameObject& mount = w.scene().create("FakeMount", &w.Ship());
  // Starts inactive, so a mount found active later was switched on by the ship.
  mount.set_active(false);
  w.ship->_weaponList[static_cast<std::size_t>(index)] = &mount;
  mount.add_component<FakeWings>(log);
  return mount.add_component<FakeWeapon>(log);
}

TEST(ShipWeapons, MountingSwitchesMountsOverTwoSeconds) {
  PlayerWorld w;
  std::vector<std::string> log3, log2;
  auto& weapon3 = Fake(w, 3, log3);
  Fake(w, 2, log2);
  w.step_seconds(2.1);  // the start's own switch to the bare ship
  EXPECT_TRUE(w.ship->_weaponList[0]->active_self());

  for (int bad : {-1, 9}) {
    // Numbers outside the list, below and above, mount nothing and leave no current weapon.
    w.ship->InitiViceWeapon(bad);
    EXPECT_EQ(w.ship->CurViceWeapon(), nullptr) << bad;
  }
  w.ship->InitiViceWeapon(3);
  EXPECT_EQ(w.ship->CurViceWeapon(), &weapon3);
  // Both calls come at once, before any step, while the mount itself is still hidden.
  EXPECT_EQ(log3, (std::vector<std::string>{"Initi", "Ready"}));
  EXPECT_FALSE(w.ship->_weaponList[3]->active_self()) << "comes in after 1 s";
  w.step_seconds(1.1);
  EXPECT_TRUE(w.ship->_weaponList[3]->active_self());
  // Between 1 s and 2 s the old and the new mount are both active.
  EXPECT_TRUE(w.ship->_weaponList[0]->active_self());
  w.step_seconds(1.0);
  EXPECT_FALSE(w.ship->_weaponList[0]->active_self()) << "the rest put away after 2 s";
  // The wings' FadeOut belongs to a mount coming in; the one going away gets FadeIn, as the end of
  // this test shows.
  EXPECT_EQ(log3, (std::vector<std::string>{"Initi", "Ready", "FadeOut", "resetPos"}));

  // The ship calls the mounted weapon every frame (the weapon minds its own IsUpdate);
  // mounting does not switch it on, the next state does.
  const int updates = weapon3.updates;
  w.step(3);
  EXPECT_EQ(weapon3.updates, updates + 3);
  EXPECT_EQ(std::count(log3.begin(), log3.end(), "Initi:on"), 0);
  EXPECT_FALSE(weapon3.IsUpdate);
  w.ship->SetPlayerState(true, true);
  // IsUpdate has to be set before Initi runs; the other way round the last entry would be a plain
  // "Initi".
  EXPECT_EQ(log3.back(), "Initi:on") << "switched on, then re-armed";

  w.ship->InitiViceWeapon(2);
  // currWp holds the highest number so far, here 3 after mounting 2, while the active mount does
  // change to 2.
  EXPECT_EQ(w.ship->currWp, 3) << "the highest mounted stays";
  w.step_seconds(2.1);
  EXPECT_EQ(log3.back(), "FadeIn");
  EXPECT_FALSE(w.ship->_weaponList[3]->active_self());
  EXPECT_TRUE(w.ship->_weaponList[2]->active_self());
}

TEST(ShipIcons, OneIconPerPowerUpInTheLowestFreeSlot) {
  PlayerWorld w;
  UIVirusPlayerView& view = *w.ship->_playerView;
  w.ship->AddPropItem(VirusPropEnum::ShootCoin);
  w.ship->AddPropItem(VirusPropEnum::Big);
  w.ship->AddPropItem(VirusPropEnum::Weaken);
  // Slots are given out from 0 in the order of picking up: ShootCoin 0, Big 1, Weaken 2. Slot 1
  // lies one _offset up from the start.
  EXPECT_EQ(view._propDictionary.at(VirusPropEnum::Big), 1);
  engine::GameObject* big = view._cacheObjects.at(VirusPropEnum::Big);
  EXPECT_FLOAT_EQ(big->transform().local_position().y, view._offset);

  auto fill = [&] { return big->get_component<UIPropItem>()->Fill(); };
  EXPECT_EQ(big->get_component<UIPropItem>()->Kind(), VirusPropEnum::Big);
  // The fill is the first number over the second, 3 / 4 = 0.75. The next call would give 1.25 and
  // is ignored.
  w.ship->UpdatePropItem(VirusPropEnum::Big, 3, 4);
  EXPECT_FLOAT_EQ(fill(), 0.75f);
  w.ship->UpdatePropItem(VirusPropEnum::Big, 5, 4);  // past the end: unchanged
  EXPECT_FLOAT_EQ(fill(), 0.75f);

  w.ship->AddPropItem(VirusPropEnum::Big);  // picked up again: refilled in place
  EXPECT_EQ(view._cacheObjects.at(VirusPropEnum::Big), big);
  EXPECT_FLOAT_EQ(fill(), 1);
  EXPECT_EQ(view._cacheObjects.size(), 3u);

  // Frees slot 0 while 1 and 2 stay taken, so the next icon goes to 0 and not to 3.
  w.ship->RemovePropItem(VirusPropEnum::ShootCoin);
  w.ship->AddPropItem(VirusPropEnum::LimitMove);
  EXPECT_EQ(view._propDictionary.at(VirusPropEnum::LimitMove), 0) << "the freed slot is reused";
}

TEST(ShipUpgrade, TheFlashShowsForThreeQuartersOfARealSecond) {
  PlayerWorld w;
  engine::GameObject* flash = w.ship->_upgradeEffect;
  EXPECT_FALSE(flash->active_self());
  // At this scale a flash on game time would last 7.5 real seconds; being gone after 0.8 s shows
  // that it runs on real time.
  w.context().time().set_time_scale(0.1f);  // a hit-stop does not stretch it
  w.ship->Upgrade();
  EXPECT_TRUE(flash->active_self());
  w.step_seconds(0.7);
  EXPECT_TRUE(flash->active_self());
  w.step_seconds(0.1);
  EXPECT_FALSE(flash->active_self());
}

}  // namespace
}  // namespace splitfire::testing
