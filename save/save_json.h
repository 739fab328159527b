// The JSON text of the save records: one object per record, keys in declaration order, no
// whitespace, doubles always with a decimal point or exponent, absent texts and records as
// null. Reading starts from the record it is given (its defaults) and overwrites every field
// whose key is present; anything that does not fit the record is refused with a message
// naming the place, and the record is then left unchanged.
#pragma once

#include <string>
#include <string_view>

#include "save/player_save.h"
#include "save/yindao_data.h"

std::string SaveToJson(const PlayerSave& record);
std::string SaveToJson(const YindaoData& record);

// Returns false and fills `error` (e.g. "fuwuqiList[2].atk: expected a number, found a string").
bool SaveFromJson(std::string_view text, PlayerSave& record, std::string* error = nullptr);
bool SaveFromJson(std::string_view text, YindaoData& record, std::string* error = nullptr);
