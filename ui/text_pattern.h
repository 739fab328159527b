// Texts of the table with a number in them: "{0}" marks where it goes (the number is appended
// when a language's text has no mark).
#pragma once

#include <string>

namespace screens {

inline std::string WithNumber(std::string pattern, const std::string& value) {
  const auto at = pattern.find("{0}");
  return at == std::string::npos ? pattern + value : pattern.replace(at, 3, value);
}
inline std::string WithNumber(std::string pattern, long long value) {
  return WithNumber(std::move(pattern), std::to_string(value));
}

}  // namespace screens
