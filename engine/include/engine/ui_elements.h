// Interface graphics: pictures and text drawn in their object's rectangle.
#pragma once

#include <functional>
#include <string>

#include "engine/picture.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/ui.h"

namespace engine {

class UiGraphic : public Component {
 public:
  UiGraphic() { mark_kind(kUiGraphic); }
  Color color{1, 1, 1, 1};
  // A raycast target takes the pointer over its rectangle (and so hides what is below).
  bool raycast_target = true;

  // `map`: the element's local space -> output pixels; `rect`: its rectangle there (top-left
  // corner first); `tint`: groups' alpha and a button's pressed look.
  virtual void draw(Painter& painter, const Affine2& map, Rect rect, Color tint) = 0;
};

class UiImage : public UiGraphic {
 public:
  enum class Type : std::uint8_t { Simple, Sliced, Filled };
  Picture picture;
  Type type = Type::Simple;
  FillMethod fill_method = FillMethod::Horizontal;
  float fill_amount = 1;
  FillOrigin fill_origin = 0;
  bool fill_clockwise = true;
  bool preserve_aspect = false;

  UiImage() = default;
  explicit UiImage(Picture p, Color c = {1, 1, 1, 1}) : picture(std::move(p)) { color = c; }

  // Sizes the rectangle to the picture's nominal size.
  void set_native_size();
  // The part of the rectangle the picture covers after fill (for tests and hit shapes).
  Rect filled_rect(Rect rect) const;
  void draw(Painter& painter, const Affine2& map, Rect rect, Color tint) override;
};

class UiText : public UiGraphic {
 public:
  std::string text;
  TextStyle style{};
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = true;
  // Shrinks the font (not below min_size) until the text fits the rectangle.
  bool shrink_to_fit = false;
  float min_size = 16;
  // Runs when a draw lays the text out anew (first draw, or its text changed since the last
  // one), before the layout; it may change `text`.
  std::function<void()> on_rebuild;

  UiText() { raycast_target = false; }
  explicit UiText(std::string t, float size = 44, Color c = {1, 1, 1, 1}) : UiText() {
    text = std::move(t);
    style.size = size;
    color = c;
  }

  // Width of the text on one line, and its height when wrapped to a width (<= 0: unwrapped).
  float preferred_width();
  float preferred_height(float width);
  // The font size the text is drawn at in a rectangle of this size.
  float fitted_size(Vec2 rect_size);
  void draw(Painter& painter, const Affine2& map, Rect rect, Color tint) override;

 private:
  struct Fit {
    std::string text;
    Vec2 size{};
    float style_size = 0;
    float result = 0;
  } fit_;
  std::string laid_out_;
  bool ever_laid_out_ = false;
};

}  // namespace engine
