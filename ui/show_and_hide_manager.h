// The ship-upgrade panel on the title (its four buttons buy at the level's price and count
// toward the daily upgrade task) and the hints that an upgrade can be afforded.
#pragma once

#include <array>

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

class ShowAndHideManager final : public Mono {
 public:
  static inline ShowAndHideManager* instance = nullptr;

  engine::GameObject* plan = nullptr;  // the panel shown and hidden
  engine::UiText* huoliJiage = nullptr;
  engine::UiText* shesuJiage = nullptr;
  engine::UiText* shouyiJiage = nullptr;
  engine::UiText* jiazhiJiage = nullptr;

  // Bound to the panel's buttons; each counts toward `upCisu` and saves, bought or not.
  void upHuoli();
  void upShesu();
  void upShouyi();
  void upJiazhi();

  void showOrHidePlan();
  void resetShuzhiwenbenHuoliSs();
  void resetShuzhiwenbenHJinbi();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void on_start() override;

 private:
  void Counted();
  void Entered();
};

// Every frame: which upgrades the saved coins would pay for.
class JianceGenggai final : public Mono {
 public:
  engine::GameObject* zuoJiantou = nullptr;   // fire power or fire rate affordable
  engine::GameObject* youJiantou = nullptr;   // income or value affordable
  engine::GameObject* wenbenTishi = nullptr;  // any upgrade at the first price
  // One hint per upgrade, in the order fire power, fire rate, income, value.
  std::array<engine::GameObject*, 4> tishi{};

 protected:
  void on_frame() override;
};
