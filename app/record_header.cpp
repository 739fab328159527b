/*
 * Writes the '#' lines at the head of a recording, reads them back, and merges them into the
 * options of a replay. Parsing cuts the text into key and value pairs, which read_field sorts into
 * a RecordHeader. One refused value discards the whole header, so a replay never runs on half of
 * one. Writer and reader must agree on keys and number bases.
 */
#include "app/record_header.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/clock.h"

namespace splitfire {
namespace {

constexpr std::string_view kMagic = "# splitfire record ";

// Dropping '\r' at the end lets files with CRLF line ends parse as well.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

template <class T>
bool read_number(std::string_view text, T& out, int base = 10) {
  // from_chars does not take a "0x" prefix itself, so it is cut off first.
  if (base == 16 && text.starts_with("0x")) text.remove_prefix(2);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  // The number must use up the whole text: "12x" fails although 12 was read.
  return ec == std::errc{} && end == text.data() + text.size();
}

bool read_seconds(std::string_view text, double& out) {
  // strtod needs a terminated string, which a string_view does not promise.
  std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out) && out > 0;
}

// "--headless --levels 3 --lang en-US": the game-changing options the header keeps.
bool read_options(std::string_view text, RecordHeader& h) {
  std::istringstream words{std::string(text)};
  std::string word, value;
  while (words >> word) {
    if (word == "--headless") {
      h.headless = true;
    } else if (word == "--levels" && words >> value) {
      if (!read_number(value, h.levels) || h.levels <= 0) return false;
    } else if (word == "--seconds" && words >> value) {
      if (!read_seconds(value, h.seconds)) return false;
    } else if (word == "--lang" && words >> value) {
      h.lang = value;
    } else {
      // Reached by an unknown word and also by an option whose value is missing, such as a closing
      // "--levels". An unknown option is refused here, while read_field lets an unknown field
      // pass.
      return false;
    }
  }
  return true;
}

bool read_field(std::string_view key, std::string_view value, RecordHeader& h) {
  if (key == "version") return h.version = value, true;
  if (key == "seed") return read_number(value, h.seed);
  if (key == "date") return engine::parse_date_time(value) ? (h.date = value, true) : false;
  if (key == "options") return read_options(value, h);
  if (key == "frames") return read_number(value, h.frames);
  if (key == "state_hash") {
    std::uint64_t hash = 0;
    if (!read_number(value, hash, 16)) return false;
    h.state_hash = hash;
    return true;
  }
  return true;  // a later version's field: not ours to refuse
}

}  // namespace

std::string FormatRecordHeader(const RecordHeader& h) {
  std::string options = h.headless ? "--headless" : "";
  auto add = [&](std::string part) { options += (options.empty() ? "" : " ") + part; };
  if (h.levels > 0) add(fmt::format("--levels {}", h.levels));
  if (h.seconds > 0) add(fmt::format("--seconds {}", h.seconds));
  if (!h.lang.empty()) add("--lang " + h.lang);
  std::string text =
      fmt::format("{}{}\n# version: {}\n# seed: {}\n", kMagic, h.format ? h.format : 1, h.version, h.seed);
  if (!h.date.empty()) text += "# date: " + h.date + "\n";
  // Written even when empty: read_options then finds no words and accepts it.
  text += "# options: " + options + "\n";
  text += fmt::format("# frames: {}\n", h.frames);
  if (h.state_hash) text += fmt::format("# state_hash: {:016x}\n", *h.state_hash);
  return text;
}

RecordHeader ParseRecordHeader(std::string_view text, std::string* error) {
  RecordHeader h;
  // Text without the magic is not an error: the header comes back untouched and `error` is not
  // set.
  if (!text.starts_with(kMagic)) return h;
  int line_number = 0;
  while (!text.empty() && text.front() == '#') {
    std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    // A last line without a newline takes the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    if (line_number == 1) {
      if (!read_number(trim(line.substr(kMagic.size())), h.format) || h.format <= 0) {
        if (error) *error = "line 1: not a record format number";
        return RecordHeader{};
      }
      continue;
    }
    line = trim(line.substr(1));
    // Only the first colon splits the line, so the colons inside a date's time stay in the value.
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;  // a plain comment
    std::string_view key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
    if (!read_field(key, value, h)) {
      if (error) *error = fmt::format("line {}: '{}' is not a valid {}", line_number, value, key);
      return RecordHeader{};
    }
  }
  return h;
}

Options ReplayOptions(const Options& given, const RecordHeader& h) {
  Options o = given;
  if (h.format == 0) return o;
  // What was typed wins over the recording. The seed needs its own flag, while the fields below
  // use empty or 0 as "not given": levels 0 takes a recorded 3, levels 5 stays 5.
  if (!given.seed_given) o.seed = h.seed, o.seed_given = true;
  if (given.date.empty()) o.date = h.date;
  if (given.lang.empty()) o.lang = h.lang;
  if (given.levels == 0) o.levels = h.levels;
  if (given.seconds == 0) o.seconds = h.seconds;
  // The recording can switch headless on but never off.
  if (h.headless) o.headless = true;
  return o;
}

}  // namespace splitfire
