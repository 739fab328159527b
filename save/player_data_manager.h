// Owner of the live player record. Created, and its file read, on first access; every rule
// that changes a field of `Data` calls SaveData() at once, and there is no save on exit.
#pragma once

#include <string>
#include <string_view>

#include "foundation/node_instance.h"
#include "save/player_save.h"

class PlayerDataManager : public NodeInstance<PlayerDataManager> {
 public:
  // Spelled so: it is the name of the file on every player's device.
  static constexpr std::string_view jsonName = "PlayerDataManger";

  // Instance() comes from the holder. ResetInstance drops the record, so that the next
  // access reads the file again (a new binding, tests); a new game context does the same.
  static void ResetInstance() { Reset(); }

  // Reads the file; with no file (or an unreadable one, kept aside) the record of a new player.
  PlayerDataManager();

  PlayerSave Data;

  // False when the write failed; that has been logged and the next save tries again.
  bool SaveData();
  // Records a virus kind met, once, in order of first meeting.
  void jiluBingduName(const std::string& bingduName);
  // Fills the handbook slot `bd.id` the first time a kind of that name is met.
  void jiluBingdu(const BingduBean& bd);
  void SetGameingLanuage(int language);
};
