// The daily lottery: two draws per launch. A draw plays a short shake of the prize box whose
// end opens the result popup, which pays diamonds or coins at once. The lottery opens by
// itself at most once a calendar day, when the title first shows.
#pragma once

#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

class MeiriChoujaingJiemian final : public UIBase {
 public:
  static inline MeiriChoujaingJiemian* instance = nullptr;
  static constexpr int kJihui = 2;

  int jihui = kJihui;  // draws left in this launch
  bool isDianji = false;
  engine::UiText* jihuiText = nullptr;
  engine::GameObject* an = nullptr;     // the prize box the draw animates
  engine::GameObject* tishi = nullptr;  // the draw button's mark while draws are left
  float drawSeconds = 1.2f;

  void OpenLayer() override;
  using UIBase::OpenLayer;
  // The draw button.
  void startRot();
  // The animation's end.
  void openJiemian();
  void closeButton();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;

 private:
  void ShowJihui();
};

class ChoujiangJiesuan final : public UIBase {
 public:
  static inline ChoujiangJiesuan* instance = nullptr;
  enum class choujiangType : int { zhuanshi = 0, jinbi = 1 };

  choujiangType choujiang = choujiangType::zhuanshi;
  int amount = 0;
  engine::UiText* shuliangTxt = nullptr;
  class engine::UiImage* shopImg = nullptr;

  // Draws the result, pays it and opens.
  void OpenLayer() override;
  using UIBase::OpenLayer;
  void closeButton();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};
