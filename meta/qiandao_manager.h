// The daily screen: the sign-in calendar (a diamond a day, five days to a row, a 35-day
// track), today's kill bounty and the day's activity tasks. It opens by itself after a new
// day has begun and from the title; closing it moves the day's reference time to now.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class QiandaoManager final : public UIBase {
 public:
  static inline QiandaoManager* instance = nullptr;

  // One activity-task row (the rows are made once; a row past the list is hidden).
  struct TaskListZilei {
    engine::GameObject* root = nullptr;
    engine::UiText* title = nullptr;
    engine::UiText* jindu = nullptr;
    engine::UiImage* bar = nullptr;
    engine::GameObject* tishi = nullptr;  // shown while the task can be claimed
    int renwuId = -1;
  };

  // Calendar.
  std::array<engine::UiText*, 5> tianHuoyueList{};
  std::array<engine::GameObject*, 5> zhezhaoGet{};
  engine::UiImage* qiandaoRi = nullptr;
  engine::UiImage* qiandaoZhou = nullptr;
  engine::UiText* zhouText = nullptr;
  engine::GameObject* qiandaoTishi = nullptr;
  // Bounty.
  engine::UiImage* xuanshangImg = nullptr;
  engine::UiText* jinduTxt = nullptr;
  engine::UiImage* jishaJindu = nullptr;
  engine::UiText* jiangliCout = nullptr;
  engine::GameObject* xuanshangTishi = nullptr;
  // Seven-day gift.
  engine::UiText* signDay = nullptr;
  engine::UiImage* signIcon = nullptr;
  engine::UiText* signReward = nullptr;
  engine::GameObject* signTishi = nullptr;
  // Activity tasks.
  std::vector<TaskListZilei> taskList;
  int baoshishu = 1;

  // The bounty kinds in the order of the bounty's kind number.
  static const std::array<const char*, 16> kXuanshangKinds;

  void OpenLayer() override;
  using UIBase::OpenLayer;
  void closUpdate();
  void PlayerAdqiandaoRi();
  void PlayerAdXuanshang();
  // The claim button of an activity row.
  void clickGet(int row);
  void xiaohuiWanchengdRenwu(int row, int renwuId);
  // The seven-day gift: plain, or doubled after a rewarded ad; once a day.
  void qiandao();
  void qiandaoGuanggao();
  void chulijiangli(bool doubled);
  void initSevenDay();

  void initXuanshang();
  void initHuoyueTask();
  void initMeiriRenwu();

  // Whether anything on the screen can be claimed now (the title's button shows a mark).
  static bool AnythingToClaim();
  // A watched rewarded ad advances the day's ad task.
  static void CountWatchedAd();

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  void ZengjiaQiandaoTianshu();
  static void Refuse(const char* key, const char* fallback);
};
