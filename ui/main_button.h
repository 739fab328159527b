// What the confirm key (Enter, a controller's A) presses: the main button of the screen on
// top. Every button of the Primary role is marked; the main one is the first of them, in the
// order the screens were built, that is shown, pressable and not covered at its centre. A
// covered button sits under a popup or its backdrop, so the popup's own button wins.
#pragma once

#include "engine/component.h"
#include "foundation/mono.h"

namespace engine {
class Context;
class UiButton;
}  // namespace engine

namespace ui_kit {

class PrimaryMark final : public engine::Component {};

engine::UiButton* MainButton(engine::Context& context);

// Presses the main button on the frame the confirm key goes down.
class ConfirmKey final : public Mono {
 public:
  int presses = 0;  // buttons pressed in this run, for the summary

 protected:
  void on_frame() override;
};

}  // namespace ui_kit
