// What the confirm key (Enter, a controller's A) presses: the main button of the screen on
// top. Buttons of the Primary role are marked, and so are those of the Close role; the main
// one is the first primary button, in the order the screens were built, that is shown,
// pressable and not covered at its centre, or, when no primary is, the first such close
// button, so that a screen with nothing left to claim can still be left with the pad. A
// covered button sits under a popup or its backdrop, so the popup's own button wins. A daily
// claim stays pressable after its claim (it then does nothing), so it counts only while its
// mark shows that something is there.
#pragma once

#include "engine/component.h"
#include "foundation/mono.h"

namespace engine {
class Context;
class GameObject;
class UiButton;
}  // namespace engine

namespace ui_kit {

class MainMark final : public engine::Component {
 public:
  bool primary = true;                       // false: a closing button, pressed only when no primary is
  engine::GameObject* only_while = nullptr;  // when set: main only while this is shown
};

engine::UiButton* MainButton(engine::Context& context);

// Presses the main button on the frame the confirm key goes down.
class ConfirmKey final : public Mono {
 public:
  int presses = 0;  // buttons pressed in this run, for the summary

 protected:
  void on_frame() override;
};

}  // namespace ui_kit
