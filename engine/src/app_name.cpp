/*
 * Keeps the one application name the process shares, and derives from it the names of the
 * environment variables the program reads.
 */
#include "engine/app_name.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
std::string& name() {
  static std::string n = "game";
  return n;
}
}  // namespace

void set_app_name(std::string n) {
  // An empty name is ignored, so the previous one stays.
  if (!n.empty()) name() = std::move(n);
}

const std::string& app_name() { return name(); }

// With the name "my-game", the suffix "LOG" gives "MY_GAME_LOG"; the suffix itself is appended
// unchanged.
std::string app_env_name(std::string_view suffix) {
  std::string var;
  for (char ch : name()) var += std::isalnum(static_cast<unsigned char>(ch)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : '_';
  var += '_';
  var += suffix;
  return var;
}

const char* app_env(std::string_view suffix) { return std::getenv(app_env_name(suffix).c_str()); }

}  // namespace engine
