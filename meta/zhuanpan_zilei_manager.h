// The wheel's prize popup: shows the prize and pays it once, or three times after a rewarded
// ad; either claim closes the wheel too. It has no other way out, so a prize is never lost.
#pragma once

#include <vector>

#include "meta/zhuanpan_prizes.h"
#include "ui/ui_base.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class ZhuanpanZileiManager final : public UIBase {
 public:
  static inline ZhuanpanZileiManager* instance = nullptr;

  RenwuMeiju rwMj = RenwuMeiju::zuanshi;
  int shuzhi = 0;
  engine::UiImage* tubiao = nullptr;
  std::vector<const char*> tubiaoList;  // five icons: one diamond, diamonds, coins, many coins, stamina
  engine::UiText* wenben = nullptr;

  void setMsg(RenwuMeiju rw, int amount);
  void OpenLayer() override;
  using UIBase::OpenLayer;
  void gets();
  void getsX3();
  // The tripled claim's button: a rewarded ad first.
  void lookVix3();

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  void Claim(int times);
};
