// The page's entry point: the query string is the command line, then the game runs as on the
// desktop, in the canvas.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"
#include "app/web_query.h"

int main() {
  char* query = emscripten_run_script_string("location.search");
  std::string error;
  std::vector<std::string> args = splitfire::WebArguments(query ? query : "", &error);
  if (!error.empty()) {
    std::fprintf(stderr, "splitfire: %s\n", error.c_str());
    return 2;
  }
  args.insert(args.begin(), "splitfire");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  auto parsed = splitfire::parse_options(static_cast<int>(argv.size()), argv.data());
  if (!parsed.options) return parsed.exit_code;
  return splitfire::run(*parsed.options, argv[0]);
}
