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
  int pauses = 0;  // in this run, for the summary
  int quits = 0;
  int focusPauses = 0;  // of the pauses, those the window's losing focus made

  void Pause();
  void Resume();
  void QuitToTitle();
  // From the pause to the resume; the card may still be scaling out after it.
  bool Paused() const { return paused_; }

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override {
    if (instance == this) instance = nullptr;
  }
  void on_after_frame() override;

 private:
  bool paused_ = false;
};

namespace screens {
PauseCard& BuildPauseCard(engine::GameObject& canvas);
}
