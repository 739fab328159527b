// The power-up chooser: when the in-level experience bar is full it offers two timed
// power-ups (they may be the same); the one taken runs for `chixuTime` seconds. The game
// waits while the player chooses.
#pragma once

#include <array>
#include <string>

#include "props/virus_prop_enum.h"
#include "ui/ui_base.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class SwBuff2Jiemian final : public UIBase {
 public:
  static inline SwBuff2Jiemian* instance = nullptr;
  float chixuTime = 20;
  int radBuff1 = 0, radBuff2 = 0;
  std::array<std::string, 9> buffList{};  // one picture per offer index
  engine::UiImage* muju1 = nullptr;
  engine::UiImage* muju2 = nullptr;
  engine::UiText* name1 = nullptr;
  engine::UiText* name2 = nullptr;

  // The power-up kind of each offer index.
  static VirusPropEnum Kind(int index);
  static std::string Name(int index);

  using UIBase::OpenLayer;
  void OpenLayer(std::function<void()> action) override;
  void initBuffs();
  void swBuff1() { Take(radBuff1); }
  void swBuff2() { Take(radBuff2); }
  void chuliBuf(int index);

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  void Take(int index);
};
