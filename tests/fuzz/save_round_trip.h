// The property both save files share, whatever bytes are found on disk: a text that reads
// writes back to a text that reads to the same record; a text that is refused names its reason
// and leaves the record exactly as it was (a half-applied save would mix an old game with a new
// one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "save/save_json.h"
#include "tests/fuzz/fuzz_check.h"

template <class Record>
int CheckSaveRoundTrip(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Record record;
  const std::string before = SaveToJson(record);
  std::string error;
  if (!SaveFromJson(text, record, &error)) {
    FUZZ_CHECK(!error.empty(), "a refused save names its reason");
    FUZZ_CHECK(SaveToJson(record) == before, "a refused save leaves the record unchanged");
    return 0;
  }
  const std::string written = SaveToJson(record);
  Record again;
  FUZZ_CHECK(SaveFromJson(written, again, &error), "a written save reads back");
  FUZZ_CHECK(SaveToJson(again) == written, "a written save reads back to the same record");
  return 0;
}
