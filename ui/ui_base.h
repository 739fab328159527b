// Bases of the game's screens. UIBase opens and closes a popup or menu screen with one of
// four animations, may pause the game while it is open (time scale 0: its own animations run
// in real time so they still play), dims what is behind it with an optional backdrop, and
// fills its "I18n_" labels from the text table. BasePanel is the smaller base of the fixed
// in-game panels, which only promise Active and UnActive.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/routine.h"
#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiGroup;
class UiImage;
}  // namespace engine

class UIBase : public Mono {
 public:
  enum class LayerType : std::int32_t { None = 0, Scale = 1, Fade = 2, Move = 3 };

  bool isSuspend = false;
  engine::UiImage* mask = nullptr;            // optional backdrop
  engine::GameObject* activeLayer = nullptr;  // the content that opens and closes
  LayerType layerType = LayerType::None;
  bool isSetSibling = true;
  engine::Vec2 moveOrigePos{}, moveTargetPos{};

  bool IsOpen() const { return isOpen; }
  engine::GameObject* ActiveLyaer() const { return activeLayer; }

  virtual void OpenLayer() { OpenLayer(std::function<void()>{}); }
  // Only a real bool picks this form, so a lambda always means an action.
  template <class B>
  requires std::same_as<B, bool>
  void OpenLayer(B isIndex) {
    isSetSibling = isIndex;
    OpenLayer();
  }
  virtual void OpenLayer(std::function<void()> action);
  virtual void CloseLayer(std::function<void()> action);
  virtual void CloseLayer() { CloseLayer(std::function<void()>{}); }
  virtual void GetText() { SetI18nLanguage(); }
  virtual void ContFontSize() {}

  // Every text below the screen (inactive ones too) named "I18n_<key>" shows <key> of sheet "UI".
  void SetI18nLanguage();
  void SetMovePositon(engine::Vec2 origePos, engine::Vec2 tartgetPos) {
    moveOrigePos = origePos;
    moveTargetPos = tartgetPos;
  }
  static engine::UiGroup* AddCompents(engine::GameObject* _obj);
  // Real-time fade of a group: in by 0.1 every 0.016 s; out after 0.1 s by 0.15 every 0.016 s.
  engine::Routine FadeValue(engine::UiGroup* group, bool is_add, std::function<void()> action);

 protected:
  void on_enable() override;
  void on_start() override;

  bool isOpen = false;

 private:
  void StartFade(engine::UiGroup* group, bool is_add, std::function<void()> action);
  void FadeMask(float alpha, std::function<void()> done);

  engine::RoutineHandle fade_{};
};

namespace UI {

class BasePanel : public Mono {
 public:
  virtual void Active() = 0;
  virtual void UnActive() = 0;
};

}  // namespace UI

// Every text below `root` (inactive ones too) named "I18n_<key>" shows <key> of sheet "UI"; run
// over the whole scene after a language change, so that every screen on display speaks it.
void SetI18nTexts(engine::GameObject& root);
