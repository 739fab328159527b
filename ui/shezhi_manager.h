// The settings window: the sound and music switches (KaiGuanManager) and the language
// buttons. A language choice is saved and every label on display changes at once.
#pragma once

#include <vector>

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiGroup;
}  // namespace engine

class ShezhiManager final : public Mono {
 public:
  static inline ShezhiManager* instance = nullptr;

  engine::GameObject* window = nullptr;
  engine::GameObject* backdrop = nullptr;
  engine::UiGroup* group = nullptr;
  // The language buttons' choice types and their "chosen" marks, in the same order.
  std::vector<int> languageTypes;
  std::vector<engine::GameObject*> languageMarks;
  int languageChoices = 0;  // in this process

  void open();
  void close();
  void chooseLanguage(int type);
  bool IsOpen() const;

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;

 private:
  void ShowMarks();
};

// Whether a settings choice of `type` is the language the text table reads now (the
// three Chinese codes are one choice).
bool IsCurrentLanguage(int type, int systemLanguage);
