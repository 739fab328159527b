// The popup that pays a cleared level: the perks taken in it, the level's coins and the same
// tripled. The plain claim pays at once; the tripled one after a rewarded ad. Opening it also
// settles the level-long perks and ends the revive boost and a weapon try-out.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "save/player_save.h"
#include "ui/ui_base.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class JiangliTanchuangPlan final : public UIBase {
 public:
  static inline JiangliTanchuangPlan* instance = nullptr;

  std::vector<CitiaoBean> citiaoB;  // perks chosen in this level, in order
  std::array<engine::UiImage*, 2> buffShow{};
  std::array<engine::UiText*, 2> buffName{};
  std::array<std::string, 3> hljList{"ui/perk_icon0", "ui/perk_icon2", "ui/perk_icon1"};  // red, blue, gold
  engine::UiText* jinbiWenben = nullptr;
  engine::UiText* jinbiBeishuWenben = nullptr;

  using UIBase::OpenLayer;
  void OpenLayer() override;
  void getJiangli() { Claim(1); }
  void getJiangliX3() { Claim(3); }
  // The ad button: the tripled claim once the ad has been watched.
  void getGuanggaojiangli();
  void yanchiqiehuan();

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_start() override;

 private:
  void Claim(int times);
  bool claimed_ = false;
};
