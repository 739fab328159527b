// The menu layer over the title (start button, level map, stamina) and the two exchange
// windows: stamina when a run is started without enough of it, coins when an upgrade costs
// more than the player has.
#pragma once

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiGroup;
class UiText;
}  // namespace engine

class JianCeManager final : public Mono {
 public:
  static inline JianCeManager* instance = nullptr;
  engine::GameObject* jiance = nullptr;
  engine::UiText* tiliText = nullptr;  // the stamina counter

  void openJiance();
  void closeJiance();
  void RefreshTili();
  static void MenuSlidIn();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void on_frame() override { RefreshTili(); }
};

class PlanManager final : public Mono {
 public:
  static inline PlanManager* instance = nullptr;
  engine::GameObject* jinbiDuihuan = nullptr;  // coin exchange window
  engine::UiGroup* jinbiCg = nullptr;
  engine::GameObject* zhezhaoJb = nullptr;     // its backdrop
  engine::GameObject* tishiDuihuan = nullptr;  // stamina exchange window
  engine::UiGroup* tiliCg = nullptr;
  engine::GameObject* zhezhaoTl = nullptr;  // its backdrop

  void openJinbiDuihuan();
  void closeJinbiduihuan();
  void openTiliDuihuan();
  void closeTiliduihuan();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};
