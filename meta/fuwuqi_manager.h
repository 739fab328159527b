// One cell of the weapon panel: a weapon slot's picture, whether it is owned, whether it is
// the selected one, and its two buttons (select an owned weapon; buy one not owned, whose
// lock mask covers the cell).
#pragma once

#include <string>

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

struct FuwuqiBean;

class FuwuqiManager final : public Mono {
 public:
  int wuqiBean = 0;  // its entry of the record's weapon slots
  int wepenType = 0;
  engine::UiImage* zhanshi = nullptr;
  engine::UiImage* bg = nullptr;
  std::string yijiesuo;   // background when owned
  std::string weijiesuo;  // background when not owned
  engine::GameObject* zhezhaoSuo = nullptr;
  engine::GameObject* xuanzhongK = nullptr;
  engine::UiText* jiesuoTishi = nullptr;

  // Slots whose buy button only explains how they are obtained.
  static bool IsSpecial(int slot) { return slot == 2 || slot == 3 || slot == 6; }

  void resetMsg();
  void changePlayer();
  void dakaJiaoyi();

 protected:
  void on_start() override { resetMsg(); }

 private:
  const FuwuqiBean* Bean() const;
};
