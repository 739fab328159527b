// The thirteen perks offered between waves: code, title, description and colour. The table
// is copied into the player record (`citiaoList`) once, when the record has none.
#pragma once

#include <vector>

#include "save/player_save.h"

std::vector<CitiaoBean> CitiaoTable();
// Fills `citiaoList` when it is empty; true when it did (the caller saves).
bool FillCitiaoList(PlayerSave& record);
