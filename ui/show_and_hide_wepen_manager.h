// The weapon panel of the title: the nine weapon cells, the selected weapon's two upgrades
// (power and rate of fire, bought with coins at the shared upgrade price), and the slide in
// and out with the menu ship moving up to show the weapon it carries.
#pragma once

#include <functional>
#include <vector>

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

class FuwuqiManager;
struct FuwuqiBean;

class ShowAndHideWepenManager final : public Mono {
 public:
  static inline ShowAndHideWepenManager* instance = nullptr;

  int suoyin = 0;  // the slot the upgrades work on
  std::vector<FuwuqiManager*> wepenList;
  bool isClick = false;  // a selection was just made
  int switches = 0;      // selections of another owned weapon, this run
  static constexpr float kClickLock = 1.5f;

  engine::GameObject* plan = nullptr;
  engine::GameObject* cellParent = nullptr;
  // The layout's cell builder: one cell for `slot` under `parent`.
  std::function<FuwuqiManager&(engine::GameObject& parent, int slot)> makeCell;
  engine::UiText* mingzi = nullptr;  // the slot's name
  engine::UiText* atkLv = nullptr;
  engine::UiText* sheshuLv = nullptr;
  engine::UiText* atk = nullptr;
  engine::UiText* sheshu = nullptr;
  engine::UiText* atkJiage = nullptr;
  engine::UiText* sheshuJiage = nullptr;
  // Shown while the panel is closed and hidden while it is open.
  std::vector<engine::GameObject*> hideWhileOpen;

  // Where the menu ship and the panel stand (ship: world height; panel: reference frame).
  static constexpr float kShipOpenY = 3.1f;
  static constexpr float kShipClosedY = -2.85f;
  static constexpr float kSlideSeconds = 0.6f;
  static constexpr float kPanelOpenY = -420;
  static constexpr float kPanelClosedY = -1650;

  void resetData();
  void upHuoli();
  void upShesu();
  // Buy one level for the slot `suoyin`; false (and nothing changed) without the coins.
  bool upAtk(int sz);
  bool upSheshu(int sz);
  void updateMsg();
  void resetJiage();
  void showOrHidePlan();
  bool IsOpen() const;
  void changeClick();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;

 private:
  bool Buy(int sz, int FuwuqiBean::*level, double FuwuqiBean::*value, bool rate);
  bool made_ = false;
};
