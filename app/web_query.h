// The page's query string as the game's command line, so a browser run is driven by the same
// options as a desktop one (`?autoplay=1&levels=1&seed=7` is `--autoplay --levels 1 --seed 7`).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace splitfire {

// The command line (without the program name) for `query` ("?a=1&b=2", the leading "?"
// optional): the page's fixed folders first, then the options the query asks for. A key the
// page does not know, or one without a value, gives `error` naming it and no arguments.
std::vector<std::string> WebArguments(std::string_view query, std::string* error);

}  // namespace splitfire
