// TextAdaptive on an interface text. One-line texts fit their width and keep their spaces
// from breaking (horizontal); wrapped texts fit their height (vertical).
#pragma once

#include "i18n/text_adaptive.h"

namespace engine {
class UiText;
}

class UiTextElement final : public AdaptiveTextElement {
 public:
  explicit UiTextElement(engine::UiText& text) : text_(text) {}

  const std::string& text() const override;
  void set_text(std::string text) override;
  int font_size() const override;
  void set_font_size(int size) override;
  float rect_width() const override;
  float rect_height() const override;
  float preferred_width() const override;
  float preferred_height() const override;
  void disable_auto_fit() override;
  void on_geometry_rebuilt(std::function<void()> call) override;

 private:
  engine::UiText& text_;
};

namespace ui_text_adaptive_detail {
// Holds the element ahead of the TextAdaptive base that refers to it.
struct ElementHolder {
  UiTextElement held_;
};
}  // namespace ui_text_adaptive_detail

class UiTextAdaptive final : private ui_text_adaptive_detail::ElementHolder, public TextAdaptive {
 public:
  UiTextAdaptive(engine::UiText& text, StartAxisType axis);
};

// The text's TextAdaptive, added on its object when it has none yet; the axis follows the
// text's wrapping.
TextAdaptive& AdaptText(engine::UiText& text);
