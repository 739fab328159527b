// Text through SDL_ttf with one font that covers Chinese and Latin (WenQuanYi Micro Hei by
// default). Sizes are pixels of whatever space the text is laid out in; the renderer
// rasterises at the output scale so text stays crisp at every window size.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context.h"
#include "engine/math.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  float size = 44;
  bool bold = false;
  float outline = 0;  // outline width in the same units as size
  Color outline_color = Color::hex(0x10142E);
  float line_spacing = 1.0f;  // multiple of the font's line height
};

// The font file: the setting if given, else Debian's WenQuanYi path, else fontconfig's answer.
std::filesystem::path default_font_path();

// Opened fonts by pixel size, measuring and line breaking. A context service; the renderer
// and the interface share it.
class Fonts : public Context::Service {
 public:
  // The context's fonts, installed on first use with the default font.
  static Fonts& of(Context& context);
  explicit Fonts(std::filesystem::path font = {});
  ~Fonts() override;

  const std::filesystem::path& path() const { return path_; }
  bool ok() const { return ok_; }

  // Width and height of one line at a size (sizes round to whole pixels).
  Vec2 measure_line(std::string_view utf8, float size, bool bold = false);
  float line_height(float size, bool bold = false);
  // Lines that fit max_width (breaks at '\n', at spaces, and between Chinese characters;
  // a word longer than the width is cut). max_width <= 0: only at '\n'.
  std::vector<std::string> wrap(std::string_view utf8, float size, bool bold, float max_width);
  // Size of the whole block, lines stacked with the style's spacing.
  Vec2 measure(std::string_view utf8, const TextStyle& style, float max_width);

  // The TTF_Font* at a pixel size (opaque here; the renderer casts it back).
  void* font(int pixel_size, bool bold, int outline_px = 0);

 private:
  struct Key {
    int px;
    bool bold;
    int outline;
    auto operator<=>(const Key&) const = default;
  };
  std::filesystem::path path_;
  bool ok_ = false;
  std::map<Key, void*> fonts_;
};

// Every character of the text has a glyph in the font; `missing` gets the ones that do not
// (as UTF-8). An unreadable font counts every character as missing.
bool font_has_glyphs(std::string_view utf8, std::string* missing = nullptr,
                     const std::filesystem::path& font = {});
bool font_has_glyphs(std::u32string_view text, std::string* missing = nullptr,
                     const std::filesystem::path& font = {});

// UTF-8 <-> code points (invalid bytes become U+FFFD).
std::u32string utf8_to_utf32(std::string_view utf8);
std::string utf32_to_utf8(std::u32string_view text);

}  // namespace engine
