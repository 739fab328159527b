// The small widgets that show where the player stands in a level: the wave banner and wave
// counter, the end-of-wave banner that decides what follows a cleared wave, the boss health
// bar, the in-level experience bar, the kill-combo counter, the floating tip and the short
// level-cleared panel.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "foundation/mono.h"
#include "ui/ui_base.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

// The wave counter of the HUD (`bociuWenben`) and the banner (`img`) that announces a wave.
class BociShow final : public Mono {
 public:
  static inline BociShow* instance = nullptr;
  int boci = 1;
  engine::UiText* bociuWenben = nullptr;
  engine::UiText* bannerText = nullptr;
  engine::UiImage* img = nullptr;  // the banner
  std::string diyibo = "ui/banner_diyibo", dierbo = "ui/banner_dierbo", disanbo = "ui/banner_disanbo";

  void setMsgWenben();
  // The banner drops in, holds and leaves; hideMe at the end of it.
  void Show();
  void hideMe();
  static std::string WaveText(int boci);

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};

// Shown when a wave is cleared; at the end of its animation it opens the perk choice or ends the level.
class JiesuanTishi final : public Mono {
 public:
  static inline JiesuanTishi* instance = nullptr;
  static constexpr float kShowSeconds = 1.6f;
  int boci = 1;
  std::string guoguan = "ui/banner_guoguan", jiaomie = "ui/banner_jiaomie";
  engine::UiImage* img = nullptr;
  engine::UiText* text = nullptr;
  engine::GameObject* banner = nullptr;

  // The spawner hands over the cleared wave; `show` false only picks the picture.
  void Show(int wave, bool show);
  void setTuMsg();
  void dakaiOrJiesu();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};

class Win final : public UIBase {
 public:
  static inline Win* instance = nullptr;
  using UIBase::OpenLayer;
  void OpenLayer(std::function<void()> action) override;
  void guanb() { CloseLayer(); }

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};

class BossXueTiaoManager final : public Mono {
 public:
  static inline BossXueTiaoManager* instance = nullptr;
  engine::GameObject* xuetiao = nullptr;
  engine::UiImage* jinduT = nullptr;
  float max = 10, chushi = 10;

  void setHideShowXt(bool show);
  void initTiao(float sz);
  void changeTiao(float damage);

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
};

class JingyanZhi final : public Mono {
 public:
  static inline JingyanZhi* instance = nullptr;
  int lvDji = 1;
  int lvJyanzhi = 0;
  int maxJyanzhi = 10;
  engine::UiText* lv = nullptr;
  engine::UiImage* jyantiao = nullptr;
  // The power-up chooser, opened when a point arrives on a full bar.
  std::function<void()> openChooser;

  void initJingyanTiao();
  void upJyanzhi();
  void upLv();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void on_frame() override;
};

class ComboM final : public Mono {
 public:
  static inline ComboM* instance = nullptr;
  int lianjishu = 0;
  float jianceTime = 2;
  float jcTime = 2;
  float shengcz = 0.2f;
  bool isshengcz = false;
  bool shifoukaishijiance = false;
  bool islianji = false;
  engine::GameObject* shengcWz = nullptr;  // label parent

  // A virus died.
  void OnVirusDeath();
  void zengjiaLianji() { ++lianjishu; }
  void lianji();

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void on_frame() override;
};

// A tip that floats up from the ship and fades out.
namespace engine {
class Context;
class Scene;
}  // namespace engine
// Spawns a tip over `at` (the screen centre when null) on the HUD; it removes itself.
void ShowFloatTip(engine::Context& context, const std::string& text, engine::GameObject* at);
// The pooled tip ("FloatTip"), listed in the scene's effect pool when it has one; without it
// each tip is made and destroyed.
void RegisterFloatTipTemplate(engine::Scene& scene);

class FastlaneFloatTip final : public Mono {
 public:
  engine::UiText* text = nullptr;
  void Float(const std::string& tipStr, std::function<void()> callBack);
};
