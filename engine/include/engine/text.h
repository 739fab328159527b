// Text through SDL_ttf with one font that covers Chinese and Latin (WenQuanYi Micro Hei by
// default), and fallbacks for the scripts it cannot draw (Arabic, shaped right to left, and
// Thai): a line the main font cannot draw whole is drawn whole in the first fallback that can.
// Sizes are pixels of whatever space the text is laid out in; the renderer rasterises at the
// output scale so text stays crisp at every window size.
#pragma once

#include <cstdint>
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

// A fallback face: its file and how HarfBuzz should shape it.
struct FallbackFont {
  std::filesystem::path path;
  const char* script = nullptr;  // ISO 15924 tag, e.g. "Arab"
  bool right_to_left = false;
};
// The fallbacks found on this machine (DejaVu Sans for Arabic, Loma for Thai), in order.
std::vector<FallbackFont> default_fallback_fonts();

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

  // The TTF_Font* at a pixel size (opaque here; the renderer casts it back). Face 0 is the
  // main font, 1.. the fallbacks. Valid until kOpenFonts other sizes or styles have been
  // asked for.
  void* font(int pixel_size, bool bold, int outline_px = 0, int face = 0);
  // The face that draws the whole text: the main one when it can, else the first fallback
  // that can, else the main one (its missing glyphs show as boxes).
  int face_for(std::string_view utf8);
  std::size_t open_font_count() const { return fonts_.size(); }
  static constexpr std::size_t kOpenFonts = 16;
  // Every character has a glyph in the face `face_for` picks; `missing` gets the others.
  bool can_draw(std::string_view utf8, std::string* missing = nullptr);

 private:
  struct Key {
    int px;
    bool bold;
    int outline;
    int face;
    auto operator<=>(const Key&) const = default;
  };
  struct Face {
    FallbackFont font;
    void* probe = nullptr;  // opened at one size, for glyph checks
  };
  bool face_draws(int face, std::u32string_view text);
  void* open(const std::filesystem::path& path, int px);

  std::filesystem::path path_;
  bool ok_ = false;
  struct FontFile;
  std::map<std::filesystem::path, std::shared_ptr<FontFile>> files_;  // before the faces that read them
  std::vector<Face> faces_;
  // A FreeType face costs about half a megabyte for a CJK font and opening one costs more
  // than drawing a short text, while tweened texts ask for ever new sizes: past the cap a
  // style's least used font is resized rather than a face opened. Each keeps its glyphs,
  // which a resize throws away, so the sizes in use stay open.
  struct Open {
    void* font;
    std::uint64_t used;
  };
  std::map<Key, Open> fonts_;
  std::uint64_t uses_ = 0;
  std::map<std::string, int, std::less<>> face_cache_;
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

// A line for a right-to-left shaper, which lays every character out from the right: the
// numbers and Latin words in it must still read left to right, so each such run (with the
// separators inside it, as in "0/10", "1.5", "12:30") is handed over reversed.
std::u32string runs_for_rtl_shaping(std::u32string_view line);

}  // namespace engine
