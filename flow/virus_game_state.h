// The phases of a run, driven by the flow controller's state machine.
#pragma once

#include <cstdint>

#include "foundation/fsm_enum.h"

// Names the phases that VirusGameMrg moves through, and pairs each with the text by which handlers
// are bound. A renamed state must change in FSMMethods too, and an added one needs its own entry
// and a larger array size.
enum class VirusGameState : std::int32_t {
  None = 0,
  Load = 1,
  ShowTitle = 2,
  Upgrade = 3,
  GamePlay = 4,
  Settle = 5,
  NextLevel = 6,
  GameOver = 7,
};

template <>
struct MirtStateMachine::FSMEnum<VirusGameState> {
  static constexpr std::array<FSMEnumValue<VirusGameState>, 8> values{{
      {VirusGameState::None, "None"},
      {VirusGameState::Load, "Load"},
      {VirusGameState::ShowTitle, "ShowTitle"},
      {VirusGameState::Upgrade, "Upgrade"},
      {VirusGameState::GamePlay, "GamePlay"},
      {VirusGameState::Settle, "Settle"},
      {VirusGameState::NextLevel, "NextLevel"},
      {VirusGameState::GameOver, "GameOver"},
  }};
};
