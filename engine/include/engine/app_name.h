// The application's name, which the app sets once before it builds anything. The engine
// names the application's private data folder, its install folder and its environment
// settings after it, and titles the window with it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

void set_app_name(std::string name);
const std::string& app_name();  // "game" until set
// The environment setting named the app name in upper case, '_' and `suffix` (for an app
// "my-game" and "DEBUG": MY_GAME_DEBUG), and that name.
const char* app_env(std::string_view suffix);
std::string app_env_name(std::string_view suffix);

}  // namespace engine
