// The confirmation window of a weapon purchase with diamonds, and the tip that some weapons
// are not sold here.
#pragma once

#include "ui/ui_base.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class JiaoyiChuangManager final : public UIBase {
 public:
  static inline JiaoyiChuangManager* instance = nullptr;

  int fuwuqi = 0;  // the slot to buy
  int jiageZ = 0;  // its price in diamonds
  engine::UiText* jiage = nullptr;
  engine::UiText* mingzi = nullptr;  // the weapon's name
  engine::UiImage* tubiao = nullptr;

  // Aims the window at a slot at its saved price.
  void SetSlot(int slot);
  using UIBase::OpenLayer;
  void OpenLayer(std::function<void()> action) override;
  void quxiao();
  // False when the diamonds did not suffice (the error tip says so and nothing changed).
  bool queren();

 protected:
  void on_create() override {
    UIBase::on_create();
    instance = this;
  }
  void on_destroy() override;
};

class TishiTeshuJiemain final : public UIBase {
 public:
  static inline TishiTeshuJiemain* instance = nullptr;

 protected:
  void on_create() override {
    UIBase::on_create();
    instance = this;
  }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
};
