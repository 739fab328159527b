// Components hear their records exactly while they are enabled: a record raised while one
// is switched off or hidden leaves no trace once it is back.
#include <gtest/gtest.h>

#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "player/virus_player_move.h"
#include "tests/player/player_world.h"
#include "tests/ui/panel_world.h"
#include "ui/ui_coin_panel.h"

namespace splitfire::testing {
namespace {

TEST(ListenWhileEnabled, ASwitchedOffShipMissesTheArrowRecords) {
  PlayerWorld w;
  w.ship->SetPlayerState(true, true);
  VirusPlayerMove& move = w.Move();
  const float x = w.ShipPos().x;
  move.set_enabled(false);
  Tool::EventManager::TriggerEvent(FirstByteClick2DownEvent{});
  move.set_enabled(true);
  w.step(5);
  EXPECT_FLOAT_EQ(w.ShipPos().x, x) << "the press came while it was off";

  Tool::EventManager::TriggerEvent(FirstByteClick2DownEvent{});
  w.step(5);
  EXPECT_GT(w.ShipPos().x, x) << "and it hears the next one";
}

TEST(ListenWhileEnabled, AHiddenCoinCounterFliesNoCoins) {
  PanelWorld w;
  auto& coins = *UICoinPanel::instance;
  coins.Active();
  w.step_seconds(0.6);
  coins.game_object().set_active(false);
  Tool::EventManager::TriggerEvent(Events::UIVirusAddTotalCoinEvent({0, -96}, true));
  coins.game_object().set_active(true);
  EXPECT_EQ(coins.CoinsInFlight(), 0);
  Tool::EventManager::TriggerEvent(Events::UIVirusAddTotalCoinEvent({0, -96}, true));
  EXPECT_EQ(coins.CoinsInFlight(), 1);
}

}  // namespace
}  // namespace splitfire::testing
