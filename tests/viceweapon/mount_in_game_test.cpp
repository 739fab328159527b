// The weapon on the game's ship: the saved choice is mounted at start, fires in play, is reset
// by a death and fires again after the revive; a try-out runs at its fast rates for a level.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "flow/reset_game_plan.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "player/virus_player.h"
#include "save/player_data_manager.h"
#include "save/save_json.h"
#include "tests/support/game_scene_world.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "viceweapon/vice_missile.h"
#include "viceweapon/vice_weapon_choice.h"
#include "waves/virus_mrg.h"

namespace {

// Builds a save that owns the bare ship and one weapon, starts the whole game from it and checks
// what the ship then carries. The tests go through the game's own entry points for buying,
// starting, reviving and trying out. Expected intervals follow from level 40: 5 - 40 / 20 = 3 s.
// VirusPlayer, the weapon panel and the game flow are reached through their shared instances, so a
// Game must be built and stepped before they are used.
PlayerSave OwnsAndSelects(int slot) {
  PlayerSave record;
  // Nine entries with the id equal to the index, since the tests and the saved choice pick a
  // weapon by its position in the list.
  for (int id = 0; id < 9; ++id) {
    FuwuqiBean bean;
    bean.id = id;
    bean.atk = 2;
    bean.sheshu = 1;
    bean.sheshuLv = 40;
    // Slot 0 is unlocked as well as the chosen one, and the rest stay locked.
    bean.isjiesuo = id == 0 || id == slot;
    record.fuwuqiList.push_back(bean);
  }
  record.currFuwuqi = slot;
  return record;
}

// The game from a save with that record.
struct Game : GameSceneWorld {
  explicit Game(const PlayerSave& record) : GameSceneWorld(SaveToJson(record)) {}
};

// A rate bought on the weapon panel holds at once for the weapon on the ship, not only from
// the next run.
TEST(WeaponInGame, ABoughtRateOfFireReachesTheMountedWeaponAtOnce) {
  PlayerSave record = OwnsAndSelects(4);
  // Gives the record enough to pay for the upgrade.
  record.jinbi = 100000;
  Game game(record);
  game.Step(5);
  // The cast gives null when another weapon or none is mounted, so the check below covers both.
  auto* weapon = dynamic_cast<VirusVice4Weapon*>(VirusPlayer::instance->CurViceWeapon());
  ASSERT_NE(weapon, nullptr);
  ASSERT_NEAR(weapon->_shootDuration, 3, 1e-5f);
  auto* panel = ShowAndHideWepenManager::instance;
  ASSERT_NE(panel, nullptr);
  panel->suoyin = 4;
  panel->upShesu();
  // Shows that the purchase went through before the rate is judged; a refused one would leave
  // level 40 and 3 s.
  ASSERT_EQ(PlayerDataManager::Instance().Data.fuwuqiList[4].sheshuLv, 41);
  EXPECT_NEAR(weapon->_shootDuration, 2.95f, 1e-5f) << "5 - 41 / 20";
}

TEST(WeaponInGame, TheSavedChoiceIsMountedFiresAndIsRearmedAfterADeath) {
  Game game(OwnsAndSelects(4));
  game.Step(5);
  VirusPlayer* ship = VirusPlayer::instance;
  ASSERT_NE(ship, nullptr);
  auto* weapon = dynamic_cast<VirusVice4Weapon*>(ship->CurViceWeapon());
  ASSERT_NE(weapon, nullptr) << "weapon 4 from the save";
  EXPECT_TRUE(ship->_weaponList[4]->active_self());
  EXPECT_FALSE(ship->_weaponList[0]->active_self());
  // The weapon is mounted and has its interval already, but firing waits for playGamer.
  EXPECT_FALSE(weapon->IsUpdate) << "the title does not fire";
  EXPECT_NEAR(weapon->_shootDuration, 3, 1e-5f) << "5 - 40 / 20";

  VirusGameMrg::instance->playGamer();
  game.Step(0.1);
  EXPECT_TRUE(weapon->IsUpdate);
  splitfire::VirusData data{8, 1000000, 0, {0, -1, 0}, 2};
  // Spawned on the ship's own position, so that contact ends the game within the next 0.1 s.
  engine::GameObject* virus =
      splitfire::VirusMrg::Instance().SpawnVirus("NormalVirus", data, ship->transform().position(), true);
  ASSERT_NE(virus, nullptr);
  game.Step(0.1);
  ASSERT_EQ(VirusGameMrg::instance->State(), VirusGameState::GameOver);
  // Moved clear before the revive, so the ship isn't touched again at once. It also becomes the
  // target for the missiles.
  virus->transform().set_position({0, 5, 0});
  ResetGamePlan::instance->resetGames();
  game.Step(0.5);
  EXPECT_TRUE(weapon->IsUpdate) << "firing again after the revive";
  EXPECT_NE(weapon->_leftBullet4, nullptr);
  EXPECT_NE(weapon->_rightBullet4, nullptr) << "both missiles waiting";
  // The hit count is shared and may already be above zero, so only its growth is checked.
  const int hits = viceweapon::Hits();
  // Long enough for at least two 3 s intervals and the flight.
  game.Step(8);
  EXPECT_GT(viceweapon::Hits(), hits) << "the missiles found the virus";
}

TEST(WeaponInGame, ATryOutFiresFastUntilItEnds) {
  Game game(OwnsAndSelects(0));
  game.Step(5);
  VirusPlayer* ship = VirusPlayer::instance;
  ASSERT_EQ(ship->CurViceWeapon(), nullptr) << "slot 0 is the bare ship";
  // The try-out weapon is mounted, with its fast rates applied, before the call returns; no frame
  // is stepped.
  viceweapon::StartTryOut(4);
  auto* weapon = dynamic_cast<VirusVice4Weapon*>(ship->CurViceWeapon());
  ASSERT_NE(weapon, nullptr);
  EXPECT_NEAR(weapon->_shootDuration, 0.1f, 1e-5f) << "1 - 40 / 20, at least 0.1";
  viceweapon::EndTryOut();
  EXPECT_EQ(ship->CurViceWeapon(), nullptr) << "the player's own choice again";
  // Both base rates are back at their normal values, so the next weapon armed doesn't inherit the
  // try-out's speed.
  EXPECT_FLOAT_EQ(ship->jisuanshesu, 5);
  EXPECT_FLOAT_EQ(ship->jisuanshesu2, 0.5f);
}

}  // namespace
