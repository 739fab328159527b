// Owner of the tutorial flags. Created, and its file read, on first access; the file is first
// written by the first tutorial step that saves.
#pragma once

#include <string_view>

#include "foundation/node_instance.h"
#include "save/yindao_data.h"

class YindaoDataManager : public NodeInstance<YindaoDataManager> {
 public:
  static constexpr std::string_view jsonName = "YindaoDataManager";

  static void ResetInstance() { Reset(); }

  YindaoDataManager();

  YindaoData Data;

  bool SaveData();
};
