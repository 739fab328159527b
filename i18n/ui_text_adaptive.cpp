/*
 * Lets the fitting logic of TextAdaptive work on an engine text. UiTextElement owns no state of
 * its own: it reads and writes the referenced UiText directly, so that text must outlive it.
 * AdaptText is the way in and returns the adapter already on the object or attaches a new one.
 */
#include "i18n/ui_text_adaptive.h"

#include <cmath>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"

namespace {

engine::Vec2 RectSize(const engine::UiText& text) {
  const auto* rt = text.game_object().get_component<engine::RectTransform>();
  return rt ? rt->size() : engine::Vec2{};
}

}  // namespace

const std::string& UiTextElement::text() const { return text_.text; }
void UiTextElement::set_text(std::string text) { text_.text = std::move(text); }
int UiTextElement::font_size() const { return static_cast<int>(std::lround(text_.style.size)); }

// The outline keeps its share of the letters, as the engine's own fitting does.
void UiTextElement::set_font_size(int size) {
  // The old size is needed for the ratio, so the outline is scaled before the size is overwritten:
  // size 40 with outline 4, set to 20, leaves outline 2. A size of zero skips the scaling, which
  // would divide by it.
  const float now = text_.style.size;
  if (now > 0) text_.style.outline *= static_cast<float>(size) / now;
  text_.style.size = static_cast<float>(size);
}

float UiTextElement::rect_width() const { return std::fabs(RectSize(text_).x); }
float UiTextElement::rect_height() const { return std::fabs(RectSize(text_).y); }
float UiTextElement::preferred_width() const { return text_.preferred_width(); }
// Height depends on where the lines wrap, so it is measured at the rect's current width.
float UiTextElement::preferred_height() const { return text_.preferred_height(rect_width()); }
void UiTextElement::disable_auto_fit() { text_.shrink_to_fit = false; }
void UiTextElement::on_geometry_rebuilt(std::function<void()> call) { text_.on_rebuild = std::move(call); }

UiTextAdaptive::UiTextAdaptive(engine::UiText& text, StartAxisType axis)
    : ElementHolder{UiTextElement(text)}, TextAdaptive(held_) {
  mStartAxis = axis;
}

TextAdaptive& AdaptText(engine::UiText& text) {
  engine::GameObject& object = text.game_object();
  // An existing adapter keeps the axis it was created with, even if the text's wrapping has
  // changed since.
  if (auto* existing = object.get_component<TextAdaptive>()) return *existing;
  return object.add_component<UiTextAdaptive>(text, text.wrap ? StartAxisType::Vertical : StartAxisType::Horizontal);
}
