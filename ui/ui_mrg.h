// The registry of the five fixed in-game panels, for the flow controller.
#pragma once

#include "foundation/mono.h"

// Forward declarations are enough, as only pointers are stored; code that calls into a panel
// includes that panel's own header.
class UIMainPanel;
class UITittlePanel;
class UISettlePanel;
class UICoinPanel;
class UIRestartPanel;

class UIMrg : public Mono {
 public:
  static inline UIMrg* instance = nullptr;

  // These start null and the getters return them unchecked, so callers test before use.
  UIMainPanel* mainPanel = nullptr;
  UITittlePanel* titlePanel = nullptr;
  UISettlePanel* settlePanel = nullptr;
  UICoinPanel* coinPanel = nullptr;
  UIRestartPanel* restartPanel = nullptr;

  UIMainPanel* MainPanel() const { return mainPanel; }
  UITittlePanel* TitlePanel() const { return titlePanel; }
  UISettlePanel* SettlePanel() const { return settlePanel; }
  UICoinPanel* CoinPanel() const { return coinPanel; }
  UIRestartPanel* RestartPanel() const { return restartPanel; }

  void FadeIn();
  void FadeOut();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override {
    // Leaves instance alone if another registry has since replaced this one.
    if (instance == this) instance = nullptr;
  }
};
