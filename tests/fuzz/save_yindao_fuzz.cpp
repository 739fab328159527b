// The tutorial flags as it might be found on disk: any bytes at all. A text that reads writes
// back to a text that reads to the same record; a text that is refused leaves the record
// exactly as it was (a half-applied save would show a step twice or never).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/save_json.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  YindaoData record;
  const std::string before = SaveToJson(record);
  std::string error;
  if (!SaveFromJson(text, record, &error)) {
    FUZZ_CHECK(!error.empty(), "a refused save names its reason");
    FUZZ_CHECK(SaveToJson(record) == before, "a refused save leaves the record unchanged");
    return 0;
  }
  const std::string written = SaveToJson(record);
  YindaoData again;
  FUZZ_CHECK(SaveFromJson(written, again, &error), "a written save reads back");
  FUZZ_CHECK(SaveToJson(again) == written, "a written save reads back to the same record");
  return 0;
}
