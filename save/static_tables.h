// The fixed tables the game writes into a player's record the first time it needs them
// (staged tasks, tips, handbook placeholders) and the activity tasks rebuilt every day. They
// live in code rather than in data files because the record is where the game reads them
// from ever after: a file shipped beside the game could disagree with an old save.
#pragma once

#include <vector>

#include "save/player_save.h"

// Each fill function fills its list only while it is empty; true when it did (the caller saves).
bool FillTaskList(PlayerSave& record);
bool FillSuijiCitiao(PlayerSave& record);
bool FillBingduMsgList(PlayerSave& record);
// Today's activity tasks, fresh (progress 0, not completed).
std::vector<NewMeiriBean> ActivityTaskTable();

// Stage conditions of the staged tasks by `renwuMj` and stage (1..6).
struct StageCondition {
  enum class Counter { Jilu, UpCisu, GuanqiaMr, JishaBoss };
  Counter counter;
  int needed;
};
StageCondition StagedTaskCondition(int renwuMj, int stage);
int CounterValue(const PlayerSave& record, StageCondition::Counter counter);
