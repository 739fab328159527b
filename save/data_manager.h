// The main menu's data component: at start it makes sure the weapon slots exist and runs the
// daily rollover; while the game runs it counts the seconds of the day (the online-time task
// depends on them) and shows the current attack.
#pragma once

#include <string>
#include <vector>

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

struct PlayerSave;

class DataManager final : public NodeInstanceMono<DataManager> {
 public:
  // One feature object per weapon slot; the selected slot's object is shown.
  std::vector<engine::GameObject*> tezheng;
  // The secondary weapons on the menu ship, one per slot.
  std::vector<engine::GameObject*> liaojList;
  // The menu's picture of each weapon slot.
  std::vector<std::string> zhujitu;
  engine::UiText* atk = nullptr;
  // The record's list of kinds met (a copy taken at start; no rule reads it).
  std::vector<std::string> bdData;
  // Seconds left until the next counted second.
  float times_ = 1;

  // Daily stamina after a rollover: set, not added.
  static constexpr int kDailyTili = 20;
  // The counted seconds stop for the day past this.
  static constexpr int kMaxJilu = 3600;
  // The online-time activity task and the counted second that completes it.
  static constexpr int kOnlineTaskId = 1;
  static constexpr int kOnlineTaskSeconds = 900;

  // Fills the nine weapon slots of a record that has none, and saves.
  static void initFuwuqi();
  void resetLiaojiShesu();
  // A new kill bounty for the current level; does not save by itself.
  static void chongzhiXuanshang();
  void yanchiJianceOpen();

  // The new-day test on a record at the clock's `now` text; true when it reset the day.
  bool DailyRollover();

 protected:
  void on_start() override;
  void on_frame() override;

 private:
  void ResetDay(PlayerSave& record, bool firstStart);
};
