// TextAdaptive: shrinks a text element's font until the text fits its rectangle, and keeps
// one-line (horizontal) texts from breaking at their spaces.
//
// The fitting is plain logic over a measure function (ShrinkFontToFit); the component talks
// to its text element through AdaptiveTextElement, which the interface toolkit's text
// element implements with a few lines of forwarding.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/mono.h"

enum class StartAxisType { Horizontal = 0, Vertical = 1 };

// What shrink-to-fit needs from a text element.
class AdaptiveTextElement {
 public:
  virtual ~AdaptiveTextElement() = default;
  virtual const std::string& text() const = 0;
  virtual void set_text(std::string text) = 0;
  virtual int font_size() const = 0;
  virtual void set_font_size(int size) = 0;
  // The element's rectangle, and the size the text wants at the current font size.
  virtual float rect_width() const = 0;
  virtual float rect_height() const = 0;
  virtual float preferred_width() const = 0;
  virtual float preferred_height() const = 0;
  // Turns off the element's own fitting (geometry alignment, best fit), which would fight ours.
  virtual void disable_auto_fit() = 0;
  // `call` runs whenever the element rebuilds its text geometry.
  virtual void on_geometry_rebuilt(std::function<void()> call) = 0;
};

// The font size, starting at `start_size` and going down by `step`, at which
// `preferred_at(size)` no longer exceeds `limit`. Gives up after 1000 steps, as soon as a
// step measures the same as the start (the text cannot get smaller), or before a size
// below 1.
int ShrinkFontToFit(int start_size, int step, float limit, const std::function<float(int)>& preferred_at);

// Every space turned into a no-break space (U+00A0), so that a line breaks nowhere.
std::string WithNoBreakSpaces(std::string_view text);

class TextAdaptive : public Mono {
 public:
  explicit TextAdaptive(AdaptiveTextElement& element) : element_(element) {}

  bool isReuse = true;        // fit again every time the component is enabled
  bool mAdaptiveSize = true;  // fitting on at all
  StartAxisType mStartAxis = StartAxisType::Vertical;
  int mBeginFontSize = 0;   // the element's size when this component was created
  std::string curStr;       // the text last fitted
  bool isAdaptive = false;  // fitted for curStr

 protected:
  void on_create() override;
  void on_start() override;
  void on_enable() override;
  void on_after_frame() override;

 private:
  void Fit();

  AdaptiveTextElement& element_;
};
