// The result card with its spinning coin and a random tip, and the game-over countdown
// panel. In the current flow both stay hidden (the reward and revive popups are what the
// player sees); the flow controller hides them and feeds the countdown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiButton;
class UiGroup;
class UiImage;
class UiText;
}  // namespace engine

class UISettlePanel final : public UI::BasePanel {
 public:
  engine::GameObject* _resultBg = nullptr;
  engine::UiImage* coinImage = nullptr;
  std::vector<std::string> _coinSheets;
  engine::UiText* _coinText = nullptr;
  engine::UiText* _tipText = nullptr;
  engine::UiButton* getAwardBtn = nullptr;

  std::vector<std::string> _tipStrList;
  int _index = 0;
  int _count = 0;
  bool _isActive = false;

  // Pieces of the "Tip" resource: split at '/', line breaks removed, the text after the last '/' dropped.
  static std::vector<std::string> SplitTips(std::string_view text);

  void Active() override;
  void UnActive() override;
  void SetCoinText(int coin);

 protected:
  void on_create() override;
  void on_frame() override;
};

class UIRestartPanel final : public UI::BasePanel {
 public:
  engine::UiText* _leftTimeText = nullptr;
  engine::GameObject* _adBtn = nullptr;
  engine::UiGroup* canvasGroup = nullptr;

  void Active() override;
  void UnActive() override;
  void SetLeftTime(int value);
};
