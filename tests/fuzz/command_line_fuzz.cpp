// The command line: arguments separated by NUL bytes. Parsing either gives options a run can
// use or an exit status of 0 (help, version) or 2 (a bad option), never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // a shell limits a line long before the parser could care
  std::vector<std::string> args{"splitfire"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The usage text on every refusal would drown the fuzzer's own output.
  static const bool quiet = std::freopen("/dev/null", "w", stderr) != nullptr;
  (void)quiet;
  splitfire::ParseResult result = splitfire::parse_options(static_cast<int>(args.size()), argv.data());
  if (result.options) {
    const splitfire::Options& o = *result.options;
    FUZZ_CHECK(o.screenshot_width > 0 && o.screenshot_height > 0, "a screenshot has a size");
    FUZZ_CHECK(o.levels >= 0 && o.seconds >= 0 && o.screenshot_every >= 0, "limits are not negative");
  } else {
    FUZZ_CHECK(result.exit_code == 0 || result.exit_code == 2, "a refusal exits 0 or 2");
  }
  return 0;
}
