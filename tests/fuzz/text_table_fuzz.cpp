// The text table is a packaged file, but a broken edit must give a reason, not a crash or a
// partly filled table. Every row read can be found again by its Type and KEY.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/text_table.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::vector<TextEntry> table{{"Keep", "ME", "untouched"}};
  if (auto reason = ParseTextTable(xml, "English", table)) {
    FUZZ_CHECK(!reason->empty(), "a refused table names its reason");
    FUZZ_CHECK(table.size() == 1 && table[0].text == "untouched", "a refused table adds nothing");
    return 0;
  }
  for (const TextEntry& entry : table) {
    const TextEntry* found = FindText(table, entry.Type, entry.KEY);
    FUZZ_CHECK(found != nullptr, "every row read is found by its Type and KEY");
  }
  FUZZ_CHECK(!MissingText("UI", "Nope").empty(), "a missing text is visible");
  return 0;
}
