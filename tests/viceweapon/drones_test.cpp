// The drone weapons: twelve charge periods, a launch, nine shots per drone with a piece going
// out every third, and the flight home that restarts the charge.
#include <gtest/gtest.h>

#include "tests/viceweapon/vice_world.h"
#include "viceweapon/vice_drones.h"

namespace splitfire::testing {
namespace {

// Follows the drone weapons through charge, launch, shooting and return by reading the pieces lit
// on each drone, the shots it has left and the wing it hangs on. Pieces light up drone by drone,
// three to each, and _isEnergyFull stays true from the launch until the drones are home. Most
// tests lower jisuanshesu2 before arming, because the charge period is taken from it. Loops that
// wait for a state have a frame limit, so a drone that never returns fails the test instead of
// hanging it.
int PiecesLit(const ViceMiniCanon& canon) {
  int n = 0;
  for (auto* piece : canon._pieces) n += piece->active_self() ? 1 : 0;
  return n;
}

// A drone is docked when its parent is its own wing; being near the wing is not enough.
bool AllDocked(ViceDroneWeapon& weapon) {
  for (int i = 0; i < 4; ++i)
    if (weapon._miniCanons[static_cast<std::size_t>(i)]->game_object().parent() != weapon.WingOf(i))
      return false;
  return true;
}

TEST(ViceDrones, TwelvePiecesThenALaunch) {
  ViceWorld w;
  auto& weapon = w.Arm<VirusVice6Weapon>(6, 5);  // 1 s a piece
  w.step_seconds(2.05);
  // The first drone fills before the next begins: two periods light two of its pieces. At 11 s the
  // first three drones hold nine, which leaves two on the last.
  EXPECT_EQ(PiecesLit(*weapon._miniCanons[0]), 2);
  w.step_seconds(9);
  EXPECT_EQ(PiecesLit(*weapon._miniCanons[3]), 2);
  EXPECT_FALSE(weapon._isEnergyFull);
  w.step_seconds(1);
  EXPECT_TRUE(weapon._isEnergyFull) << "the twelfth piece launches, 12 s in";
  for (auto* canon : weapon._miniCanons) EXPECT_EQ(PiecesLit(*canon), 3);
}

// Both drone kinds against one tough virus: nine shots each, the pieces going out after
// shots 3, 6 and 9, every drone home and the charge starting over.
template <class Weapon>
void FullSortie(int slot) {
  ViceWorld w;
  // Must be set before Arm. At level 0 it gives 0.1 s a piece, so the twelve pieces need about 1.2
  // s.
  w.ship->jisuanshesu2 = 0.1f;
  auto& weapon = w.Arm<Weapon>(slot, 0);  // 0.1 s a piece
  // Enough health to outlast all 36 shots; if it died, the drones would leave for home early.
  BaseVirus& virus = w.Still(10'000'000, {0, 4, 0}, 3);
  for (int frame = 0; frame < 60 * 5 && !weapon._isEnergyFull; ++frame) w.step();
  ASSERT_TRUE(weapon._isEnergyFull) << "launched";
  ViceMiniCanon& first = *weapon._miniCanons[0];
  std::vector<int> lit;  // pieces lit, after each shot of drone 0
  // A baseline for spotting shots: a drop between two frames is one shot. A rise only moves the
  // baseline and records nothing.
  int shots = first.ShotsLeft();
  for (int frame = 0; frame < 60 * 20 && lit.size() < 9; ++frame) {
    w.step();
    if (first.ShotsLeft() < shots) {
      lit.push_back(PiecesLit(first));
    }
    shots = first.ShotsLeft();
  }
  // The count is taken after the shot, so the third, sixth and ninth entries already show the
  // piece gone.
  EXPECT_EQ(lit, (std::vector<int>{3, 3, 2, 2, 2, 1, 1, 1, 0})) << "slot " << slot;
  for (int frame = 0; frame < 60 * 20 && weapon._isEnergyFull; ++frame) w.step();
  EXPECT_FALSE(weapon._isEnergyFull) << "slot " << slot;
  EXPECT_EQ(weapon._backCount, 4);
  EXPECT_TRUE(AllDocked(weapon));
  // Four drones with nine shots make 36, so at least 14,400 health must be lost.
  EXPECT_LT(virus.Health(), 10'000'000 - 36 * 400) << "36 shots landed";
}

TEST(ViceDrones, NineShotsEachAndEveryDroneHome) {
  FullSortie<VirusVice5Weapon>(5);
  FullSortie<VirusVice6Weapon>(6);
}

TEST(ViceDrones, TheLastVirusDyingSendsTheDronesHome) {
  ViceWorld w;
  w.ship->jisuanshesu2 = 0.1f;
  auto& weapon = w.Arm<VirusVice5Weapon>(5, 0);
  BaseVirus& virus = w.Still(10'000'000, {0, 4, 0}, 3);
  w.step_seconds(2.45);
  ASSERT_TRUE(weapon._isEnergyFull);
  w.step_seconds(1.5);  // on station
  // Taken off the live list and switched off without calling Death, so the drones lose their
  // target with no split or reward mixed in.
  w.mrg->Remove(virus.game_object());
  virus.game_object().set_active(false);
  for (int frame = 0; frame < 60 * 20 && weapon._isEnergyFull; ++frame) w.step();
  EXPECT_FALSE(weapon._isEnergyFull);
  EXPECT_TRUE(AllDocked(weapon));
  w.step_seconds(0.15);
  EXPECT_EQ(weapon._curPiece, 0) << "charging again";
}

// No virus is placed in this world, so the launch finds nothing to aim at.
TEST(ViceDrones, NoTargetAtLaunchBringsThemStraightBack) {
  ViceWorld w;
  w.ship->jisuanshesu2 = 0.1f;
  auto& weapon = w.Arm<VirusVice5Weapon>(5, 0);
  w.step_seconds(2.45);
  ASSERT_TRUE(weapon._isEnergyFull);
  for (int frame = 0; frame < 60 * 20 && weapon._isEnergyFull; ++frame) w.step();
  EXPECT_TRUE(AllDocked(weapon));
}

TEST(ViceDrones, WeaponSixKeepsFormationWithTheMovingShip) {
  ViceWorld w;
  w.ship->jisuanshesu2 = 0.1f;
  auto& weapon = w.Arm<VirusVice6Weapon>(6, 0);
  w.Still(10'000'000, {0, 6, 0}, 3);
  w.step_seconds(2.5);
  // The ship moves after the launch. Drones and ready points are compared in world coordinates, so
  // drones that kept their old places would be about 2 off in x.
  w.Ship().transform().translate({2, 0, 0});
  w.step_seconds(1);
  for (int i = 0; i < 4; ++i) {
    const engine::Vec3 drone = weapon._miniCanons[static_cast<std::size_t>(i)]->transform().position();
    const engine::Vec3 ready = weapon.readyPoss[static_cast<std::size_t>(i)]->transform().position();
    EXPECT_NEAR(drone.x, ready.x, 0.05f) << i;
    EXPECT_NEAR(drone.y, ready.y, 0.05f) << i;
  }
}

TEST(ViceDrones, AfterTheShipDiesTheyStayOutUntilTheNextArming) {
  ViceWorld w;
  w.ship->jisuanshesu2 = 0.1f;
  auto& weapon = w.Arm<VirusVice6Weapon>(6, 0);
  w.step_seconds(2.5);
  // Takes control away while the drones are out; 3 s later they must still be undocked.
  weapon.ReIniti();
  w.step_seconds(3);
  EXPECT_FALSE(AllDocked(weapon)) << "no flight home without control";
  // Arming again docks all four within the call: no frame is stepped before the check.
  weapon.Initi();
  EXPECT_TRUE(AllDocked(weapon));
  EXPECT_FALSE(weapon._isEnergyFull);
}

}  // namespace
}  // namespace splitfire::testing
