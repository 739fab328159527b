// The staged daily tasks: play a while, buy upgrades, clear levels and kill bosses. Each task
// climbs six stages; a stage is claimed once the day's counter has reached it, and after the
// sixth the task is finished.
#pragma once

#include <array>

#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

struct MeiriBean;
struct PlayerSave;

class TaskManager final : public UIBase {
 public:
  static inline TaskManager* instance = nullptr;

  // One row, bound to the task of the same place in the record's list.
  struct RenwuZilei {
    engine::GameObject* root = nullptr;
    engine::UiImage* tubiao = nullptr;
    engine::UiText* miaoshu = nullptr;  // the current stage's caption
    engine::UiText* jieduan = nullptr;  // which stage, or done
    engine::UiText* shuzhi = nullptr;   // the stage's reward
    engine::UiImage* rewardIcon = nullptr;
    engine::UiImage* jindu = nullptr;
    engine::UiText* jinduText = nullptr;
    engine::GameObject* tishi = nullptr;  // shown while the stage can be claimed
  };
  std::array<RenwuZilei, 3> taskList{};

  void OpenLayer() override;
  using UIBase::OpenLayer;
  void initTask();
  // A row's claim button.
  void getBaoshi(int row);
  void closeButton();

  static bool CanClaim(const MeiriBean& task, const PlayerSave& record);
  static bool AnythingToClaim();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;

 private:
  void chuliMiaoshuXianshi(RenwuZilei& row, const MeiriBean& task);
};
