#include "app/web_query.h"

#include <array>
#include <utility>

namespace splitfire {
namespace {

// Decodes %XX and '+' as a browser encodes a query value.
std::string decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    auto hex = [](char h) { return h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10; };
    auto is_hex = [](char h) { return (h >= '0' && h <= '9') || ((h | 0x20) >= 'a' && (h | 0x20) <= 'f'); };
    if (c == '%' && i + 2 < s.size() && is_hex(s[i + 1]) && is_hex(s[i + 2])) {
      out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
      i += 2;
    } else {
      out += c == '+' ? ' ' : c;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> WebArguments(std::string_view query, std::string* error) {
  // The packaged files and the persistent save folder sit at fixed places in the page's file
  // system (see the page script).
  std::vector<std::string> args = {"--assets", "/assets", "--data-dir", "/save"};
  // Options that take a value; the command line checks the values themselves.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kValued = {{{"levels", "--levels"},
                                                                                     {"seed", "--seed"},
                                                                                     {"seconds", "--seconds"},
                                                                                     {"lang", "--lang"},
                                                                                     {"frames", "--frames"}}};
  bool autoplay = false, summary = false, frames = false;
  if (query.starts_with('?')) query.remove_prefix(1);
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    std::size_t eq = pair.find('=');
    std::string key = decode(pair.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string{} : decode(pair.substr(eq + 1));
    auto fail = [&](std::string message) {
      if (error) *error = std::move(message);
      return std::vector<std::string>{};
    };
    if (key == "autoplay" || key == "summary") {
      if (value != "1" && value != "0") return fail("query: " + key + " takes 1 or 0, not '" + value + "'");
      (key == "autoplay" ? autoplay : summary) = value == "1";
      continue;
    }
    // How frames reach the canvas; the page script reads it before the game starts.
    if (key == "renderer") {
      if (value != "gpu" && value != "software")
        return fail("query: renderer takes gpu or software, not '" + value + "'");
      continue;
    }
    bool known = false;
    for (auto [name, option] : kValued) {
      if (key != name) continue;
      if (value.empty()) return fail("query: " + key + " needs a value");
      args.push_back(std::string(option));
      args.push_back(value);
      frames = frames || key == "frames";
      known = true;
    }
    if (!known) return fail("query: unknown key '" + key + "'");
  }
  if (autoplay) {
    // A bot run exists to be measured: it always ends with its summary.
    args.push_back("--autoplay");
    args.push_back("--summary");
  } else if (summary) {
    // The summary of the saved state alone: one frame shows it.
    args.push_back("--summary");
    if (!frames) args.insert(args.end(), {"--frames", "1"});
  }
  return args;
}

}  // namespace splitfire
