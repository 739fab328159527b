// The ship in the game scene as the binary builds it: the flow controller starts it firing,
// a virus's touch ends the run, and a revive puts it back under its shield.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "flow/reset_game_plan.h"
#include "flow/virus_game_data_adapter.h"
#include "flow/virus_game_mrg.h"
#include "player/virus_player.h"
#include "player/virus_player_bullet.h"
#include "player/virus_player_data_adapter.h"
#include "player/virus_player_shoot.h"
#include "tests/support/game_scene_world.h"
#include "waves/virus_mrg.h"

namespace {

struct Game : GameSceneWorld {
  int BulletsInFlight() {
    std::vector<VirusBulletDamage*> found;
    context->scene().find_objects_of_type<VirusBulletDamage>(found);
    return static_cast<int>(found.size());
  }
};

TEST(ShipInGame, PlayFiresATouchEndsTheRunARevivePutsTheShipBack) {
  Game game;
  game.Step(5);
  ASSERT_EQ(VirusGameMrg::instance->State(), VirusGameState::Upgrade);
  VirusPlayer* ship = VirusPlayer::instance;
  ASSERT_NE(ship, nullptr);
  EXPECT_FALSE(ship->_playerShoot->IsStartShoot()) << "the title does not fire";
  EXPECT_EQ(game.BulletsInFlight(), 0);

  VirusGameMrg::instance->playGamer();
  game.Step(1);
  EXPECT_EQ(VirusGameMrg::instance->State(), VirusGameState::GamePlay);
  EXPECT_TRUE(ship->_playerShoot->IsStartShoot());
  EXPECT_EQ(VirusPlayerDataAdapter::GetShootNum(), 2);
  EXPECT_GT(game.BulletsInFlight(), 4);

  splitfire::VirusData data{8, 1000000, 0, {0, -1, 0}, 2};
  engine::GameObject* virus =
      splitfire::VirusMrg::Instance().SpawnVirus("NormalVirus", data, ship->transform().position(), true);
  ASSERT_NE(virus, nullptr);
  game.Step(0.1);
  EXPECT_EQ(VirusGameMrg::instance->State(), VirusGameState::GameOver);
  EXPECT_FALSE(ship->game_object().active_self());

  virus->transform().set_position({0, -5, 0});  // still where the ship comes back
  // The revive panel's plain revive (it also closes the panel, which holds the game still).
  ASSERT_NE(ResetGamePlan::instance, nullptr);
  ResetGamePlan::instance->resetGames();
  game.Step(0.5);
  EXPECT_TRUE(ship->game_object().active_self());
  EXPECT_TRUE(ship->Invincible());
  EXPECT_TRUE(ship->wudizhaozi->active_self());
  EXPECT_TRUE(ship->_playerShoot->IsStartShoot());
  EXPECT_NE(VirusGameMrg::instance->State(), VirusGameState::GameOver);
  game.Step(3);
  EXPECT_FALSE(ship->Invincible());
}

}  // namespace
