// The records carried by the event bus: small values, copied on every raise. Most of the
// vocabulary is never raised; it is kept because other modules name it.
#pragma once

#include <cstdint>

#include "engine/math.h"
#include "flow/virus_game_state.h"
#include "props/virus_prop_enum.h"

struct FirstByteClick1DownEvent {};
struct FirstByteClick2DownEvent {};
struct FirstByteClick3DownEvent {};
struct FirstByteClick4DownEvent {};
struct FirstByteClick5DownEvent {};
struct FirstByteClick6DownEvent {};
struct FirstByteClick7DownEvent {};
struct FirstByteClick8DownEvent {};

struct FirstByteClick1UpEvent {};
struct FirstByteClick2UpEvent {};
struct FirstByteClick3UpEvent {};
struct FirstByteClick4UpEvent {};
struct FirstByteClick5UpEvent {};

struct ThirdByteClick1Event {};
struct ThirdByteClick2Event {};
struct ThirdByteClick3Event {};
struct ThirdByteClick4Event {};
struct ThirdByteClick5Event {};
struct ThirdByteClick6Event {};
struct ThirdByteClick7Event {};
struct ThirdByteClick8Event {};

struct CoinRateEvent {
  std::int32_t CoinRate;
  explicit CoinRateEvent(std::int32_t coinRate) : CoinRate(coinRate) {}
};

struct CoinAddEvent {};

namespace Events {

struct ThunderAddAssist {};
struct ThunderAddShield {};

struct UIVirusAddLevelCoinEvent {
  engine::Vec2 WorldPos;
  explicit UIVirusAddLevelCoinEvent(engine::Vec2 worldPos) : WorldPos(worldPos) {}
};

struct UIVirusAddTotalCoinEvent {
  engine::Vec2 UiPos;
  bool IsPositive;
  UIVirusAddTotalCoinEvent(engine::Vec2 uiPos, bool isPositive) : UiPos(uiPos), IsPositive(isPositive) {}
};

struct UIVirusTipEvent {};

struct VirusGameStateEvent {
  VirusGameState GameState;
  explicit VirusGameStateEvent(VirusGameState gameState) : GameState(gameState) {}
};

struct VirusPropAddEvent {
  VirusPropEnum PropEnum;
  float Duration;
  // Duration first, as every raiser writes it.
  VirusPropAddEvent(float duration, VirusPropEnum propEnum) : PropEnum(propEnum), Duration(duration) {}
};

}  // namespace Events
