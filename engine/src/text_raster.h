// Rasterising a text block into one straight-alpha ARGB surface: outline, then fill, lines
// aligned within the block. Private to the renderer.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string_view>

#include "engine/text.h"

namespace engine::detail {

struct TextRasterRequest {
  std::string_view utf8;
  int px = 16;
  bool bold = false;
  int outline_px = 0;
  int wrap_px = 0;  // 0: no wrapping
  float line_spacing = 1;
  TextAlign align = TextAlign::Left;
  Color color{1, 1, 1, 1}, outline_color{0, 0, 0, 1};
};

// Null for an empty text or a failed font. A one-line number (digits and a few signs), alone
// or with words beside it that need no shaping ("224 Combo", "Stage 2/5"), is placed from kept
// masks; anything else is laid out whole by the font library.
SDL_Surface* rasterise_text(Fonts& fonts, const TextRasterRequest& request);
SDL_Surface* rasterise_text_laid_out(Fonts& fonts, const TextRasterRequest& request);

// Glyph masks made on this thread so far (each one rendered, and stroked when outlined).
std::size_t glyph_masks_made();

}  // namespace engine::detail
