// Owner of the tutorial flags. Created, and its file read, on first access; the file is first
// written by the first tutorial step that saves.
#pragma once

#include <string_view>

#include "save/yindao_data.h"

class YindaoDataManager {
 public:
  static constexpr std::string_view jsonName = "YindaoDataManager";

  static YindaoDataManager& Instance();
  static void ResetInstance();

  YindaoDataManager();

  YindaoData Data;

  bool SaveData();
};
