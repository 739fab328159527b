// Recorded input is a text a person may write by hand. What reads formats back into lines
// that read to the same events, with frames never going back; what does not read names its
// line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input_script.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ScriptParse parsed = engine::parse_input_script(text, "fuzz");
  if (!parsed.error.empty()) {
    FUZZ_CHECK(parsed.error.find("fuzz") != std::string::npos, "an error names the source");
    return 0;
  }
  std::string again;
  std::uint64_t last = 0;
  for (const engine::ScriptedEvent& e : parsed.events) {
    FUZZ_CHECK(e.frame >= last, "frames never go back");
    last = e.frame;
    std::string line = engine::format_scripted_event(e);
    if (!line.empty()) again += line + "\n";
  }
  engine::ScriptParse reread = engine::parse_input_script(again, "formatted");
  FUZZ_CHECK(reread.error.empty(), "formatted lines read back");
  std::string twice;
  for (const engine::ScriptedEvent& e : reread.events) {
    std::string line = engine::format_scripted_event(e);
    if (!line.empty()) twice += line + "\n";
  }
  FUZZ_CHECK(twice == again, "formatted lines read back to the same events");
  return 0;
}
