/*
 * Draws pictures and text into the rectangle that layout gives them, and sizes them to fit it. A
 * picture can keep its proportions inside the rectangle. Text first lets on_rebuild react to a
 * changed string, then looks for a font size that fits, and only then paints. The result of that
 * search is kept in fit_, so unchanged text is not measured again on each draw.
 */
#include "engine/ui_elements.h"

#include "engine/object.h"

namespace engine {

void UiImage::set_native_size() {
  if (auto* rt = game_object().get_component<RectTransform>())
    rt->set_size(PictureBook::of(context()).size_of(picture));
}

// Gives the part covered by a straight fill; other fill methods return the whole rectangle. With a
// width of 200, an amount of 0.25 and origin 1, the result is the rightmost 50.
Rect UiImage::filled_rect(Rect r) const {
  if (type != Type::Filled) return r;
  float a = clamp01(fill_amount);
  if (fill_method == FillMethod::Horizontal)
    return fill_origin == 1 ? Rect{r.x + r.w * (1 - a), r.y, r.w * a, r.h} : Rect{r.x, r.y, r.w * a, r.h};
  if (fill_method == FillMethod::Vertical)
    return fill_origin == 1 ? Rect{r.x, r.y + r.h * (1 - a), r.w, r.h * a} : Rect{r.x, r.y, r.w, r.h * a};
  return r;
}

void UiImage::draw(Painter& painter, const Affine2& map, Rect rect, Color tint) {
  Color c = color * tint;
  if (preserve_aspect) {
    Vec2 native = PictureBook::of(context()).size_of(picture);
    if (native.x > 0 && native.y > 0) {
      float k = std::min(std::fabs(rect.w) / native.x, std::fabs(rect.h) / native.y);
      // The signs are kept because the rectangle may arrive with a negative height, and the
      // centring below works for either sign. A 200 by 100 picture in a 100 by 100 box gets k =
      // 0.5 and is drawn 100 by 50.
      float w = native.x * k * (rect.w < 0 ? -1 : 1), h = native.y * k * (rect.h < 0 ? -1 : 1);
      rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
    }
  }
  switch (type) {
    case Type::Simple:
      painter.image(picture, map, rect, c);
      break;
    case Type::Sliced:
      painter.sliced(picture, map, rect, c, 1);
      break;
    case Type::Filled:
      painter.filled(picture, map, rect, c, fill_method, fill_amount, fill_origin, fill_clockwise);
      break;
  }
}

float UiText::preferred_width() { return Fonts::of(context()).measure(text, style, 0).x; }

float UiText::preferred_height(float width) {
  return Fonts::of(context()).measure(text, style, wrap ? width : 0).y;
}

float UiText::fitted_size(Vec2 box) {
  if (!shrink_to_fit || text.empty()) return style.size;
  if (fit_.text == text && fit_.size == box && fit_.style_size == style.size) return fit_.result;
  Fonts& fonts = Fonts::of(context());
  auto fits = [&](float size) {
    TextStyle s = style;
    // The outline shrinks in proportion, exactly as draw() does it, so the measured text matches
    // the painted one.
    s.outline = style.outline * size / style.size;
    s.size = size;
    Vec2 m = fonts.measure(text, s, wrap ? box.x : 0);
    return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
  };
  // Whole sizes, largest that fits: the measure grows with the size, so halve the range.
  int lo = static_cast<int>(std::ceil(min_size)), hi = static_cast<int>(std::floor(style.size));
  // The smallest size is the answer when nothing fits, so such text still overflows its box.
  float result = static_cast<float>(lo);
  if (fits(style.size)) {
    result = style.size;
  } else {
    // From 10 to 40 with 27 as the largest fit, the sizes tried are 25, 33, 29, 27 and 28, and 27
    // remains.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fits(static_cast<float>(mid))) {
        result = static_cast<float>(mid);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  fit_ = {text, box, style.size, result};
  return result;
}

void UiText::draw(Painter& painter, const Affine2& map, Rect rect, Color tint) {
  if (text.empty()) return;
  if (!ever_laid_out_ || text != laid_out_) {
    if (on_rebuild) on_rebuild();
    // Recorded after the callback, so a text changed by on_rebuild does not trigger it again on
    // the next draw. The callback may also empty the text, hence the second check.
    laid_out_ = text;
    ever_laid_out_ = true;
    if (text.empty()) return;
  }
  TextStyle s = style;
  float size = fitted_size({std::fabs(rect.w), std::fabs(rect.h)});
  if (size != style.size) {
    s.outline = style.outline * size / style.size;
    s.size = size;
  }
  painter.text(text, s, map, rect, color * tint, align, valign, wrap);
}

}  // namespace engine
