// The save file as the recorder of the kinds met: the virus tables report every kind asked
// for, and this writes it into the player's record (bingduList, the handbook slot).
#pragma once

#include "enemy/virus_tool.h"

namespace splitfire {

class SaveHandbookRecorder : public VirusHandbookRecorder {
 public:
  void jiluBingduName(std::string_view virusName) override;
  void jiluBingdu(const VirusHandbookEntry& entry) override;

  // Registers the one recorder of the game with the virus tables; Uninstall takes it back.
  static void Install();
  static void Uninstall();
};

}  // namespace splitfire
