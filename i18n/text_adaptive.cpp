/*
 * Fits text to its rectangle by measuring it at ever smaller font sizes. After each frame the
 * component compares the element's text with the last one seen; a change restores the starting
 * size and triggers a new fit. Horizontal texts also have their spaces replaced whenever the
 * geometry is rebuilt.
 */
#include "i18n/text_adaptive.h"

namespace {

constexpr int kMaxSteps = 1000;
constexpr int kSmallestFontSize = 1;
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

}  // namespace

int ShrinkFontToFit(int start_size, int step, float limit, const std::function<float(int)>& preferred_at) {
  int size = start_size;
  const float first = preferred_at(size);
  float preferred = first;
  for (int i = 0; i < kMaxSteps && preferred > limit; ++i) {
    // Checked before stepping, so the size never drops below 1. With start 10, step 2, limit 50
    // and widths 60, 54 and 48, the result is 6.
    if (size - step < kSmallestFontSize) break;
    size -= step;
    preferred = preferred_at(size);
    // The measure did not move: a smaller font will not help this text.
    if (preferred == first) break;
  }
  return size;
}

std::string WithNoBreakSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == ' ')
      out += kNoBreakSpace;
    else
      out += ch;
  }
  return out;
}

void TextAdaptive::on_create() {
  Mono::on_create();
  mBeginFontSize = element_.font_size();
  element_.disable_auto_fit();
}

void TextAdaptive::on_start() {
  Mono::on_start();
  if (mStartAxis != StartAxisType::Horizontal) return;
  element_.on_geometry_rebuilt([this] {
    const std::string& text = element_.text();
    // The search keeps this from repeating: once replaced, the text has no plain space left, so a
    // rebuild caused by set_text changes nothing more.
    if (text.find(' ') != std::string::npos) element_.set_text(WithNoBreakSpaces(text));
  });
}

void TextAdaptive::on_enable() {
  Mono::on_enable();
  if (isReuse) isAdaptive = false;
}

void TextAdaptive::on_after_frame() {
  if (!mAdaptiveSize) return;
  if (element_.text() != curStr) {
    curStr = element_.text();
    isAdaptive = false;
    // Without this reset, a short text after a long one would keep the small font, as fitting only
    // shrinks.
    element_.set_font_size(mBeginFontSize);
  }
  if (!isAdaptive) Fit();
}

void TextAdaptive::Fit() {
  const bool vertical = mStartAxis == StartAxisType::Vertical;
  const int step = vertical ? 1 : 2;
  const float limit = vertical ? element_.rect_height() : element_.rect_width();
  const int size = ShrinkFontToFit(element_.font_size(), step, limit, [this, vertical](int s) {
    // The preferred size depends on the element's current font, so each trial size must be set
    // before measuring.
    element_.set_font_size(s);
    return vertical ? element_.preferred_height() : element_.preferred_width();
  });
  element_.set_font_size(size);
  isAdaptive = true;
}
