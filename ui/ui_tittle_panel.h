// The title screen: the loading bar at start-up, then the logo dropping in with its lines
// drawn and a softly swinging ray background; it slides away when a run starts.
#pragma once

#include "engine/ease.h"
#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

class UITittlePanel final : public UI::BasePanel {
 public:
  static inline UITittlePanel* instance = nullptr;
  static constexpr float kTitleY = 500, kTitleHiddenY = 1200, kCoinShownY = 860, kCoinHiddenY = 1100;

  engine::GameObject* _rotateBg = nullptr;
  engine::GameObject* _titleBg = nullptr;
  engine::GameObject* _coinBg = nullptr;
  engine::UiImage* lineImage = nullptr;
  engine::UiImage* topLineImage = nullptr;
  engine::UiImage* bottonLineImage = nullptr;
  engine::GameObject* topCircle = nullptr;
  engine::GameObject* bottomCircle = nullptr;
  engine::GameObject* iconObj = nullptr;
  engine::UiImage* _progressBar = nullptr;
  engine::UiText* _progressNum = nullptr;
  engine::GameObject* _progressBg = nullptr;
  engine::GameObject* tipObj = nullptr;

  bool _isRotate = false;
  bool _isLeft = true;

  void Active() override;
  void UnActive() override;
  void SetLoadingBar(float value);
  void startMoveJinbi();
  void yanchidakaiJiance();
  void SetObjsState(bool) {}

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_frame() override;

 private:
  void MoveY(engine::GameObject* o, float y, float seconds, engine::Ease ease = engine::Ease::OutCubic);
};
