// Fonts, measuring, line breaking and the glyph check.
#include "engine/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/app_name.h"
#include "engine/log.h"

namespace engine {

namespace {

// default_font_path() tries this path before asking fontconfig, which saves starting a process
// where the file exists.
constexpr const char* kDebianFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// SDL_ttf counts its starts, so each success here needs one TTF_Quit(). A failed start must not be
// paired with one.
bool ttf_start() {
  if (TTF_Init() != 0) {
    log_error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    return false;
  }
  return true;
}

// wrap() may break beside these characters without a space. Hangul syllables lie outside the
// ranges, so Korean words break at spaces.
bool is_cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x3000 && c <= 0x303F);
}

// Punctuation that must not start a line.
bool no_break_before(char32_t c) {
  // wrap() records no break in front of these, so the character before moves down with them. With
  // room for two characters, "中文。" becomes "中" and "文。".
  static constexpr std::u32string_view kClosers = U",.!?;:)]}%，。！？、；：）》」』】";
  return kClosers.find(c) != std::u32string_view::npos;
}

bool ascii_alnum(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Inside a left-to-right run when it stands between two of its characters.
bool joins_run(char32_t before, char32_t c, char32_t after) {
  // These hold a run together between letters or digits, so "12/30" is one run. A space joins
  // letters alone: "Game Over" is one run, "Level 5" is two.
  static constexpr std::u32string_view kSeparators = U"/:.,+-";
  if (!ascii_alnum(before) || !ascii_alnum(after)) return false;
  if (kSeparators.find(c) != std::u32string_view::npos) return true;
  return (c == U' ' || c == 0xA0) && ascii_letter(before) && ascii_letter(after);
}

}  // namespace

// Right-to-left layout puts the first character rightmost, which would show Latin words and
// numbers backwards. Reversing each such run beforehand cancels that: "50%" becomes "%05" here and
// is drawn as "50%". Applying this twice would undo it, so wrap() does it once, on finished lines.
std::u32string runs_for_rtl_shaping(std::u32string_view line) {
  std::u32string out(line);
  std::size_t i = 0;
  while (i < out.size()) {
    if (!ascii_alnum(out[i])) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    // The scan finishes before the run is reversed, so joins_run() sees the neighbours in their
    // original order.
    while (end < out.size() &&
           (ascii_alnum(out[end]) || (end + 1 < out.size() && joins_run(out[end - 1], out[end], out[end + 1]))))
      ++end;
    if (end < out.size() && out[end] == U'%') ++end;  // "50%" keeps its sign on the right
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  return out;
}

// Never fails: a bad lead byte, a sequence cut off by the end, or a wrong continuation byte yields
// U+FFFD, and decoding resumes one byte later.
std::u32string utf8_to_utf32(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload. For E4 B8 AD, n is 3 and the mask 0x0F, leaving 4;
    // adding six bits twice gives 0x138, then 0x4E2D, "中".
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    bool bad = false;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) bad = true;
      cp = cp << 6 | (cc & 0x3F);
    }
    out.push_back(bad ? 0xFFFD : cp);
    // Skipping one byte rather than n keeps good characters after a broken sequence: E4 41 42
    // gives U+FFFD, "A", "B".
    i += bad ? 1 : n;
  }
  return out;
}

// Each value takes the shortest form that holds it, one to four bytes. Values are not checked, so
// callers must pass valid code points.
std::string utf32_to_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The environment setting wins, unchecked, then the fixed path, then fontconfig. The result is
// empty when none answers, and fontconfig may name its nearest match instead of the font asked
// for.
std::filesystem::path default_font_path() {
  if (const char* env = app_env("FONT"); env && *env) return env;
  std::error_code ec;
  if (std::filesystem::exists(kDebianFont, ec)) return kDebianFont;
  // fontconfig knows where other systems keep it.
  std::string found;
  // The format prints the path without a newline, so the output is used as it is. The loop joins
  // paths longer than the buffer.
  if (FILE* p = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) found += buf;
    pclose(p);
  }
  return found;
}

// One Fonts serves the whole context, made on the first call, so its open fonts and caches are
// shared by every caller that comes through here.
Fonts& Fonts::of(Context& context) {
  if (auto* f = context.service<Fonts>()) return *f;
  return context.install(std::make_unique<Fonts>());
}

// Order matters: face_for() takes the first fallback that can draw a text. Files that are not
// installed are left out, and the error code keeps a failed check from throwing.
std::vector<FallbackFont> default_fallback_fonts() {
  static const FallbackFont kKnown[] = {
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Arab", true},
      {"/usr/share/fonts/truetype/tlwg/Loma.ttf", "Thai", false},
  };
  std::vector<FallbackFont> found;
  std::error_code ec;
  for (const auto& f : kKnown)
    if (std::filesystem::exists(f.path, ec)) found.push_back(f);
  return found;
}

// Faces read their glyphs from the font file's bytes in memory: read from the file, every
// glyph of every size cost a seek and a read. One copy of the file serves every size, and it is
// mapped, so only the pages of the tables and glyphs in use are resident (the CJK font is 5 MB;
// the game draws a few hundred of its glyphs).
struct Fonts::FontFile {
  // Points into either the mapping or `bytes`, so it is valid just as long as this object.
  const char* data = nullptr;
  std::size_t size = 0;
  void* mapped = nullptr;
  std::string bytes;  // where the file cannot be mapped
  FontFile() = default;
  // A copy would unmap the same pages twice, or point into another object's `bytes`.
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  ~FontFile() {
#if !defined(__EMSCRIPTEN__)
    if (mapped) munmap(mapped, size);
#endif
  }
};

// Looks the file up by path and loads it on first use; an unreadable file is remembered as empty.
// SDL_ttf keeps reading from this memory, so entries in files_ must outlive the fonts opened on
// them.
void* Fonts::open(const std::filesystem::path& path, int px) {
  auto it = files_.find(path);
  if (it == files_.end()) {
    auto file = std::make_shared<FontFile>();
#if !defined(__EMSCRIPTEN__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        file->mapped = p;
        file->data = static_cast<const char*>(p);
        file->size = static_cast<std::size_t>(st.st_size);
      }
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) ::close(fd);
#endif
    if (!file->data) {
      std::ifstream in(path, std::ios::binary);
      file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (!in && !in.eof()) file->bytes.clear();
      file->data = file->bytes.data();
      file->size = file->bytes.size();
    }
    it = files_.emplace(path, std::move(file)).first;
  }
  const FontFile& file = *it->second;
  // With no bytes to hand over, opening by path lets SDL_ttf fail by itself and set the error the
  // constructor logs.
  if (file.size == 0) return TTF_OpenFont(path.string().c_str(), px);  // reports the reason
  SDL_RWops* rw = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
  // The 1 hands the reader to SDL_ttf, which frees it with the font; the bytes themselves stay
  // ours.
  return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

// Opens each face once at 16 px as a probe for glyph checks. The main font must open, or ok_ stays
// false and the other methods fall back to null fonts or plain defaults.
Fonts::Fonts(std::filesystem::path font) : path_(font.empty() ? default_font_path() : std::move(font)) {
  if (!ttf_start()) return;
  auto* probe = static_cast<TTF_Font*>(open(path_, 16));
  if (!probe) {
    log_error("text: cannot open the font '" + path_.string() + "': " + TTF_GetError());
    // The destructor quits only when ok_ is set, so the start is balanced here.
    TTF_Quit();
    return;
  }
  // The main font must go in first: face 0 means the main font everywhere. Fallbacks that fail to
  // open are skipped, so face numbers follow this list and not the table of known fonts.
  faces_.push_back({{path_, nullptr, false}, probe});
  for (auto& fallback : default_fallback_fonts())
    if (void* p = open(fallback.path, 16)) faces_.push_back({fallback, p});
  ok_ = true;
}

// Fonts are closed before the library quits, and both before files_ is destroyed, since open fonts
// still read its bytes.
Fonts::~Fonts() {
  for (auto& [key, f] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f.font));
  for (auto& face : faces_) TTF_CloseFont(static_cast<TTF_Font*>(face.probe));
  if (ok_) TTF_Quit();
}

// Returns a cached font for this size and style, or null on failure. The cache owns it, and a
// later call may resize or close it, so callers must not keep the pointer.
void* Fonts::font(int px, bool bold, int outline, int face) {
  if (!ok_) return nullptr;
  px = std::clamp(px, 1, 1024);
  face = std::clamp(face, 0, static_cast<int>(faces_.size()) - 1);
  Key key{px, bold, outline, face};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.used = ++uses_;
    return it->second.font;
  }
  auto least_used = [&](auto keep) {
    auto best = fonts_.end();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (keep(it->first) && (best == fonts_.end() || it->second.used < best->second.used)) best = it;
    return best;
  };
  if (fonts_.size() >= kOpenFonts) {
    // The size of this style used longest ago takes the new size: setting a size is what
    // opening at it does (the glyphs come out the same) without parsing the face again.
    // One text asks for at most four fonts at once, each of another style, so none of
    // them is the one resized or closed.
    auto same = least_used([&](const Key& k) { return k.bold == bold && k.outline == outline && k.face == face; });
    if (same != fonts_.end()) {
      void* f = same->second.font;
      // The entry leaves the map first because its key names the old size. If resizing fails, the
      // font is closed and a fresh one is opened below.
      fonts_.erase(same);
      if (TTF_SetFontSize(static_cast<TTF_Font*>(f), px) == 0) {
        fonts_[key] = {f, ++uses_};
        return f;
      }
      TTF_CloseFont(static_cast<TTF_Font*>(f));
    } else {
      // No open font has this style, so the one unused longest makes room, whatever its style.
      auto oldest = least_used([](const Key&) { return true; });
      TTF_CloseFont(static_cast<TTF_Font*>(oldest->second.font));
      fonts_.erase(oldest);
    }
  }
  const FallbackFont& spec = faces_[static_cast<std::size_t>(face)].font;
  auto* f = static_cast<TTF_Font*>(open(spec.path, px));
  if (!f) {
    log_error("text: cannot open the font '" + spec.path.string() + "' at " + std::to_string(px) + " px");
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (spec.script) TTF_SetFontScriptName(f, spec.script);
  if (spec.right_to_left) TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
  fonts_[key] = {f, ++uses_};
  return f;
}

// Asks the 16 px probe, as glyph coverage does not depend on size. Line breaks and tabs need no
// glyph.
bool Fonts::face_draws(int face, std::u32string_view text) {
  auto* probe = static_cast<TTF_Font*>(faces_[static_cast<std::size_t>(face)].probe);
  for (char32_t c : text)
    if (c != U'\n' && c != U'\r' && c != U'\t' && !TTF_GlyphIsProvided32(probe, c)) return false;
  return true;
}

// The main font wins if it has every character, then the first fallback that does. When no face
// covers the whole text the answer is 0, so mixed text stays in the main font with some glyphs
// missing.
int Fonts::face_for(std::string_view utf8) {
  if (!ok_ || faces_.size() < 2) return 0;
  // Plain ASCII (numbers, most labels) is always the main font's: no look-up.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return 0;
  if (auto it = face_cache_.find(utf8); it != face_cache_.end()) return it->second;
  std::u32string text = utf8_to_utf32(utf8);
  int chosen = 0;
  if (!face_draws(0, text))
    for (int face = 1; face < static_cast<int>(faces_.size()); ++face)
      if (face_draws(face, text)) {
        chosen = face;
        break;
      }
  face_cache_.emplace(std::string(utf8), chosen);
  return chosen;
}

// Tests against the face the text would be drawn in. `missing` lists characters in text order,
// repeats included; without a usable font it receives the whole text, and only empty text passes.
bool Fonts::can_draw(std::string_view utf8, std::string* missing) {
  if (missing) missing->clear();
  std::u32string text = utf8_to_utf32(utf8);
  if (!ok_) {
    if (missing) *missing = std::string(utf8);
    return text.empty();
  }
  auto* probe = static_cast<TTF_Font*>(faces_[static_cast<std::size_t>(face_for(utf8))].probe);
  bool all = true;
  for (char32_t c : text) {
    if (c == U'\n' || c == U'\r' || c == U'\t' || TTF_GlyphIsProvided32(probe, c)) continue;
    all = false;
    if (missing) *missing += utf32_to_utf8(std::u32string_view(&c, 1));
  }
  return all;
}

Vec2 Fonts::measure_line(std::string_view utf8, float size, bool bold) {
  auto* f = static_cast<TTF_Font*>(font(static_cast<int>(std::lround(size)), bold, 0, face_for(utf8)));
  if (!f) return {};
  int w = 0, h = 0;
  std::string s(utf8);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  // Fonts open at whole pixels, so results are scaled back to the asked size: 20.4 opens at 20,
  // and a width of 100 becomes 102. The floor of 1 matches the clamp in font() and avoids dividing
  // by zero.
  float k = size / std::max(1L, std::lround(size));
  return {w * k, TTF_FontHeight(f) * k};
}

// Without a font the size itself stands in, so layouts still get a usable height.
float Fonts::line_height(float size, bool bold) {
  auto* f = static_cast<TTF_Font*>(font(static_cast<int>(std::lround(size)), bold));
  return f ? TTF_FontHeight(f) * size / std::max(1L, std::lround(size)) : size;
}

// Fills lines greedily, measuring the whole line after each added character so kerning counts. A
// max_width of zero or less breaks at newlines alone. Empty text still gives one empty line, which
// measure() relies on.
std::vector<std::string> Fonts::wrap(std::string_view utf8, float size, bool bold, float max_width) {
  std::vector<std::string> lines;
  std::u32string text = utf8_to_utf32(utf8);
  std::u32string line;
  auto width = [&](const std::u32string& s) { return measure_line(utf32_to_utf8(s), size, bold).x; };
  std::size_t break_at = std::u32string::npos;  // index in `line` where it may break
  for (char32_t c : text) {
    if (c == U'\n') {
      lines.push_back(utf32_to_utf8(line));
      line.clear();
      break_at = std::u32string::npos;
      continue;
    }
    if (line.empty() && c == U' ' && !lines.empty()) continue;  // no leading space after a break
    // A break is allowed before a space, or beside a CJK character unless closing punctuation
    // follows.
    if (!line.empty() && (c == U' ' || ((is_cjk(c) || is_cjk(line.back())) && !no_break_before(c))))
      break_at = line.size();
    line.push_back(c);
    if (max_width <= 0 || line.size() < 2 || width(line) <= max_width) continue;
    // Cuts at the last allowed break, or before the newest character when there is none. With room
    // for eight equal characters, "Hello wor" is cut at 5, leaving "Hello" and "wor" once the
    // spaces are trimmed.
    std::size_t cut = break_at != std::u32string::npos && break_at > 0 ? break_at : line.size() - 1;
    std::u32string head = line.substr(0, cut), rest = line.substr(cut);
    while (!head.empty() && head.back() == U' ') head.pop_back();
    while (!rest.empty() && rest.front() == U' ') rest.erase(rest.begin());
    lines.push_back(utf32_to_utf8(head));
    line = rest;
    // The cut was at the latest break, so the remainder holds no earlier one to remember.
    break_at = std::u32string::npos;
  }
  lines.push_back(utf32_to_utf8(line));
  // Reordering waits until all breaks are chosen, since they must follow reading order. The
  // returned lines are then meant for drawing, not for reading back as text.
  for (std::string& l : lines) {
    const int face = face_for(l);
    if (face > 0 && faces_[static_cast<std::size_t>(face)].font.right_to_left)
      l = utf32_to_utf8(runs_for_rtl_shaping(utf8_to_utf32(l)));
  }
  return lines;
}

Vec2 Fonts::measure(std::string_view utf8, const TextStyle& style, float max_width) {
  auto lines = wrap(utf8, style.size, style.bold, max_width);
  float w = 0;
  for (auto& l : lines) w = std::max(w, measure_line(l, style.size, style.bold).x);
  float lh = line_height(style.size, style.bold);
  // Spacing applies between lines, not after the last: three lines of height 20 at spacing 1.5
  // give 20 + 2 * 30 = 80. An outline of 2 then adds 4 to each dimension.
  float h = lh + (lines.size() - 1) * lh * style.line_spacing;
  return {w + 2 * style.outline, h + 2 * style.outline};
}

// Works without a Fonts object, opening the font for this one check. If it cannot be opened, every
// character except line breaks and tabs counts as missing.
bool font_has_glyphs(std::u32string_view text, std::string* missing, const std::filesystem::path& font) {
  std::filesystem::path path = font.empty() ? default_font_path() : font;
  if (missing) missing->clear();
  TTF_Font* f = ttf_start() ? TTF_OpenFont(path.string().c_str(), 16) : nullptr;
  bool all = true;
  for (char32_t c : text) {
    if (c == U'\n' || c == U'\r' || c == U'\t') continue;
    if (f && TTF_GlyphIsProvided32(f, c)) continue;
    all = false;
    if (missing) *missing += utf32_to_utf8(std::u32string_view(&c, 1));
  }
  if (f) TTF_CloseFont(f);
  // Gives back the start made above; a Fonts alive elsewhere holds its own count.
  if (TTF_WasInit()) TTF_Quit();
  return all;
}

bool font_has_glyphs(std::string_view utf8, std::string* missing, const std::filesystem::path& font) {
  // The decoded temporary lives until the call returns, so the view into it stays valid.
  return font_has_glyphs(std::u32string_view(utf8_to_utf32(utf8)), missing, font);
}

}  // namespace engine
