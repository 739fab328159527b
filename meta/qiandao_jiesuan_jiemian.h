// The small popup that pays a diamond reward of the daily screen: the credit happens when the
// popup is set up, so closing it (or never looking at it) cannot lose the diamonds.
#pragma once

#include "ui/ui_base.h"

namespace engine {
class UiText;
}

class QiandaoJiesuanJiemian final : public UIBase {
 public:
  static inline QiandaoJiesuanJiemian* instance = nullptr;
  engine::UiText* shuliang = nullptr;

  // Credits `n` diamonds (saved) and shows them.
  void setChoujiangSuju(int n);
  // The close button.
  void setDatas();

  // Credits and opens the popup when there is one; without it the diamonds are still paid.
  static void Pay(int n);

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};
