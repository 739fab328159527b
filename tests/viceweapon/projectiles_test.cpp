// What the shots of weapons 1-4 do to viruses: the orb's piercing, the shell's burst, the
// beams' one hit per virus per flash, and the missiles that wait for a target.
#include <gtest/gtest.h>

#include "enemy/virus_move.h"
#include "tests/viceweapon/vice_world.h"
#include "viceweapon/vice_beam.h"
#include "viceweapon/vice_missile.h"
#include "viceweapon/vice_orb.h"
#include "viceweapon/vice_shell.h"

namespace splitfire::testing {
namespace {

// Places still viruses where a shot will or won't reach and judges each projectile by the health
// they have left. Orbs, beams and missiles come from an armed weapon, while the shell is spawned,
// aimed and given its damage by hand. Several tests clear IsUpdate after the launch, so that no
// later shot changes the numbers. viceweapon::Hits is a shared count, so it is compared with an
// earlier reading.
TEST(ViceOrb, PiercesEveryVirusItsDamageOutlasts) {
  ViceWorld w;
  auto& weapon = w.Arm<VirusVice1Weapon>(1, 45, 10);  // damage 30, one orb every 0.5 s
  ViceBullet1* orb = weapon._rightBullet;
  // The viruses are lined up on the orb's own x, since it flies straight up from the right side
  // and not from the middle of the ship.
  const float x = orb->transform().position().x;
  BaseVirus& a = w.Still(10, {x, -1, 0});
  BaseVirus& b = w.Still(15, {x, 2, 0});
  BaseVirus& c = w.Still(20, {x, 5, 0});
  // Just past the first 0.5 s interval, so exactly one orb has left when firing is switched off.
  w.step_seconds(0.55);
  ASSERT_TRUE(orb->_isEmit);
  weapon.IsUpdate = false;  // no second orb on the same line
  w.step_seconds(2.5);
  EXPECT_TRUE(a.IsDeath);
  EXPECT_TRUE(b.IsDeath);
  EXPECT_FALSE(c.IsDeath);
  EXPECT_FLOAT_EQ(c.Health(), 15) << "30 - 10 - 15 = 5 left for the third";
  EXPECT_FALSE(orb->game_object().active_self()) << "spent on the third, back in the pool";
}

TEST(ViceShell, BurstsAtTheEndOfItsRangeAndHurtsEverythingAround) {
  ViceWorld w;
  engine::GameObject* go = viceweapon::SpawnBullet("ViceBullet_2", {0, -4, 0});
  auto* shell = go->get_component<ViceBullet2>();
  shell->Aim({0, 1, 0});
  shell->_damageValue = 50;
  // The shell starts at y -4 and flies straight up, so its burst is centred _attackLength above
  // that.
  const float endY = -4 + shell->_attackLength;
  // Beside the end of the path, never touched by the shell itself; the third is too far.
  BaseVirus& near1 = w.Still(100, {shell->_damageRadius * 0.8f, endY, 0});
  // On the other side and 0.3 lower, still inside the radius, so the burst has to reach both ways.
  BaseVirus& near2 = w.Still(100, {-shell->_damageRadius * 0.8f, endY - 0.3f, 0});
  BaseVirus& far = w.Still(100, {shell->_damageRadius + 1.5f, endY, 0});
  // The flight time, length over speed, with 0.2 s for the burst.
  w.step_seconds(shell->_attackLength / shell->_moveSpeed + 0.2);
  EXPECT_FALSE(go->active_self());
  EXPECT_FLOAT_EQ(near1.Health(), 50);
  EXPECT_FLOAT_EQ(near2.Health(), 50);
  EXPECT_FLOAT_EQ(far.Health(), 100);
}

TEST(ViceBeam, OneHitPerVirusPerFlashWhateverTheRaysCrossing) {
  ViceWorld w;
  auto& weapon = w.Arm<VirusVice3Weapon>(3, 0, 7);  // damage 70 a beam
  ViceBullet3& beam = *weapon._viceBullet3;
  const engine::Vec3 base = beam.transform().position();
  // A big virus over all three rays of the left beam, out of the right beam's way.
  BaseVirus& big = w.Still(1000, {base.x, base.y + 5, 0}, 3);
  BaseVirus& dead = w.Still(1000, {base.x, base.y + 9, 0});
  // Only the flag is set; Death isn't called, so the virus stays in the beam's path and the beam
  // itself has to skip it.
  dead.IsDeath = true;
  const int hits = viceweapon::Hits();
  // Called directly with no frames stepped, so neither the weapon's timer nor the emitters' burn
  // adds damage.
  beam.Flash();
  EXPECT_FLOAT_EQ(big.Health(), 930);
  EXPECT_FLOAT_EQ(dead.Health(), 1000) << "a dead virus is never hurt";
  // The virus covers three rays, yet one flash adds a single hit and takes 70 once.
  EXPECT_EQ(viceweapon::Hits(), hits + 1);
  beam.Flash();
  EXPECT_FLOAT_EQ(big.Health(), 860) << "the next flash hits again";
}

TEST(ViceBeam, TheEmittersBurnWhatTouchesThemWithTheSavedAtk) {
  ViceWorld w;
  w.Slot(3).atk = 40;
  w.Arm<VirusVice3Weapon>(3, 0, 40);
  std::vector<Jiguang*> burners;
  w.ship->_weaponList[3]->get_components_in_children(burners);
  ASSERT_FALSE(burners.empty());
  EXPECT_FLOAT_EQ(burners[0]->damieji, 40) << "atk itself, not multiplied";
  BaseVirus& virus = w.Still(1000, burners[0]->transform().position());
  // The virus touches the emitter for three frames but loses 40 only once, 1000 - 40 = 960, so
  // contact isn't charged on every frame.
  w.step(3);
  EXPECT_FLOAT_EQ(virus.Health(), 960);
}

TEST(ViceMissile, NoTargetNoLaunchAndTheLeftGoesFirst) {
  ViceWorld w;
  // 5 - 100 / 20 is 0, which is held at the 0.1 s minimum.
  auto& weapon = w.Arm<VirusVice4Weapon>(4, 100, 5);  // every 0.1 s, damage 50
  ViceBullet4* left = weapon._leftBullet4;
  ViceBullet4* right = weapon._rightBullet4;
  ASSERT_TRUE(left && right);
  // About ten intervals pass with nothing to aim at, and none of them may use up a missile.
  w.step_seconds(1);
  EXPECT_FALSE(left->_isEmit);
  EXPECT_FALSE(right->_isEmit);
  EXPECT_EQ(weapon._leftBullet4, left) << "both still waiting on the ship";

  BaseVirus& target = w.Still(1000, {3, 4, 0});
  // About 1.26 from the target, inside the blast's reach of 2, so it takes 50 / 2 = 25.
  BaseVirus& beside = w.Still(1000, {3 + 1.2f, 4.4f, 0});
  // Clears what the timer and the side switch gathered during the wait, so that the next launch is
  // the left one after one full interval.
  weapon._totalTime = 0;
  weapon._isleft = false;
  // Seven frames are about 0.117 s, past one 0.1 s interval but short of two.
  w.step(7);
  EXPECT_TRUE(left->_isEmit);
  EXPECT_FALSE(right->_isEmit) << "one shot per interval";
  EXPECT_EQ(weapon._leftBullet4, nullptr) << "the left slot waits for its re-arm";
  // Stops further launches; the empty left slot must still be filled again while the weapon is
  // off.
  weapon.IsUpdate = false;
  w.step_seconds(2.5);
  EXPECT_FLOAT_EQ(target.Health(), 950);
  EXPECT_FLOAT_EQ(beside.Health(), 975) << "half to those within 2";
  EXPECT_NE(weapon._leftBullet4, nullptr) << "re-armed 2 s after the launch";
}

TEST(ViceMissile, KeepsItsHeadingWhenTheTargetDies) {
  ViceWorld w;
  auto& weapon = w.Arm<VirusVice4Weapon>(4, 100);
  BaseVirus& target = w.Still(1000, {4, 3, 0});
  w.step(7);
  ViceBullet4* missile = nullptr;
  weapon.IsUpdate = false;
  // The launched missile has left its slot on the weapon, so it is looked for in the whole scene
  // by its _isEmit flag.
  std::vector<ViceBullet4*> found;
  w.scene().find_objects_of_type<ViceBullet4>(found);
  for (auto* m : found)
    if (m->_isEmit) missile = m;
  ASSERT_NE(missile, nullptr);
  // Lets the missile steer towards the living target for ten frames before it is taken away.
  w.step(10);
  w.mrg->Remove(target.game_object());
  target.game_object().set_active(false);
  // Read after the target is gone; ten frames later the direction must be the same.
  const engine::Vec3 heading = missile->_moveDir;
  w.step(10);
  EXPECT_FLOAT_EQ(missile->_moveDir.x, heading.x);
  EXPECT_FLOAT_EQ(missile->_moveDir.y, heading.y);
  w.step_seconds(5);
  EXPECT_FALSE(missile->_isEmit) << "gone once 2 past the playfield's edge";
}

}  // namespace
}  // namespace splitfire::testing
