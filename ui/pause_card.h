// The pause card: play waits behind it (time scale 0) with the sound and music switches at
// hand, until the player resumes or leaves the level for the title.
#pragma once

#include "ui/ui_base.h"

namespace engine {
class GameObject;
}
class KaiGuanManager;

class PauseCard final : public UIBase {
 public:
  static inline PauseCard* instance = nullptr;
  KaiGuanManager* sound = nullptr;
  KaiGuanManager* music = nullptr;

  void Pause() { OpenLayer(); }
  void Resume();
  void QuitToTitle();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
  void on_frame() override;
};

namespace screens {
PauseCard& BuildPauseCard(engine::GameObject& canvas);
}
