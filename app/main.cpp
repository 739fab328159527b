/*
 * Hands the parsed options to run, or exits with the parser's status.
 */
#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
  auto parsed = splitfire::parse_options(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  return splitfire::run(*parsed.options, argc > 0 ? argv[0] : nullptr);
}
