#include "ui/shipei_manager.h"

#include "engine/context.h"
#include "engine/render.h"

ScreenShape ShapeOf(int width, int height) {
  if (width <= 0 || height <= 0) return ScreenShape::Standard;
  const double aspect = static_cast<double>(width) / height;
  if (aspect < 0.49) return ScreenShape::Quanmian;
  return aspect >= 0.59 ? ScreenShape::Wide : ScreenShape::Standard;
}

// The output the renderer draws to is the window's (or the page's canvas) in pixels; without a
// renderer (tests of the flow alone) the frame itself is the screen.
void ShipeiManager::on_start() {
  const auto* renderer = context().service<engine::Renderer>();
  shape = renderer ? ShapeOf(renderer->output_width(), renderer->output_height()) : ScreenShape::Standard;
  isQuanmian = shape == ScreenShape::Quanmian;
}

void ShipeiManager::on_destroy() {
  if (instance == this) instance = nullptr;
}
