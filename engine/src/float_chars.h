// Float to shortest round-trip text and back. The standard calls do this where the C++ library
// has them for floats; the web compiler's library does not yet, and its stand-in writes the same
// text (the shortest that reads back to the same float) and reads the same forms.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine::detail {

inline char* format_float_portable(char* first, char* last, float v) {
  const auto size = static_cast<std::size_t>(last - first);
  int n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(first, size, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(first, nullptr) == v) break;
  }
  // Like the standard, a whole number is written out in full where that is no longer.
  char whole[48];
  if (std::string_view(first, static_cast<std::size_t>(n)).find('e') != std::string_view::npos &&
      std::abs(v) < 1e16f && v == static_cast<float>(static_cast<long long>(v))) {
    int m = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
    if (m <= n && static_cast<std::size_t>(m) < size) n = std::snprintf(first, size, "%s", whole);
  }
  return first + n;
}

inline bool parse_float_portable(std::string_view s, float& out) {
  // from_chars takes no leading sign but '-', no hex prefix, no spaces; neither does this.
  if (s.empty() || s[0] == '+' || s[0] == ' ' || s.find_first_of("xXpP \t") != std::string_view::npos)
    return false;
  std::string text(s);
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
inline char* format_float(char* first, char* last, float v) { return std::to_chars(first, last, v).ptr; }
inline bool parse_float(std::string_view s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
#else
inline char* format_float(char* first, char* last, float v) { return format_float_portable(first, last, v); }
inline bool parse_float(std::string_view s, float& out) { return parse_float_portable(s, out); }
#endif

}  // namespace engine::detail
