// The in-play HUD: the level strip, the level-coin counter that flying coins land in, the
// energy bar with its six-second full-power period and slow decay, the icons of this level's
// perks, and the virus warnings.
#pragma once

#include <vector>

#include "engine/math.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiGroup;
class UiImage;
class UiText;
}  // namespace engine

class UIMainPanel final : public UI::BasePanel,
                          public Tool::IEventListener<Events::UIVirusAddLevelCoinEvent>,
                          public Tool::IEventListener<Events::UIVirusTipEvent> {
 public:
  static inline UIMainPanel* instance = nullptr;

  engine::GameObject* _coinBg = nullptr;
  engine::GameObject* coinParent = nullptr;
  engine::UiText* _coinText = nullptr;
  engine::UiText* jinbi = nullptr;
  engine::UiText* progressText = nullptr;
  engine::UiImage* progressImage = nullptr;
  engine::GameObject* quankai = nullptr;
  engine::GameObject* warning = nullptr;
  engine::GameObject* warningTitle = nullptr;
  engine::UiText* warningText = nullptr;
  engine::UiGroup* _canvasGroup = nullptr;
  engine::GameObject *guanqiaL = nullptr, *guanqiaC = nullptr, *guanqiaR = nullptr;
  engine::GameObject *jiantouL = nullptr, *jiantouR = nullptr;
  engine::GameObject *kulouL = nullptr, *kulouC = nullptr, *kulouR = nullptr;
  engine::UiText *wenziL = nullptr, *wenziC = nullptr, *wenziR = nullptr;
  engine::GameObject* guanqia = nullptr;
  std::vector<engine::UiImage*> buffShow;  // two perk icons
  std::vector<std::string> hljList;        // perk pictures: red, blue, gold

  float _lastCoin = 0;
  bool _isLerp = false;
  float nenglzhi = 0;
  bool isJc = false;
  float chixu = 6;
  bool isJianshao = false;
  float jianshaoshijian = 3;
  bool shifouZuida = false;

  void Active() override;
  void UnActive() override;
  void gengxinJindu();
  void SetLeftVirus_2();
  void showGuanqia(bool tf);
  bool Shown() const { return shown_; }

  void OnEvent(Events::UIVirusAddLevelCoinEvent e) override;
  void OnEvent(Events::UIVirusTipEvent e) override;

  // Coins in flight (for tests and the screenshots).
  int CoinsInFlight() const { return in_flight_; }

 protected:
  void on_create() override;
  void on_destroy() override;
  void on_enable() override;
  void on_disable() override;
  void on_frame() override;

 private:
  engine::GameObject* TakeCoin();
  void ReturnCoin(engine::GameObject* coin);
  void FadeGroup(float alpha);

  std::vector<engine::GameObject*> idle_coins_;
  int in_flight_ = 0;
  bool shown_ = false;
};
