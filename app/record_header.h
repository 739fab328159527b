// The header of an input record: comment lines at its top that say how the run was made, so
// that `--replay FILE` alone plays it again the same way and can tell when it did not.
//
//   # splitfire record 1
//   # version: 0.1.0
//   # seed: 7
//   # date: 2026-01-01T12:00:00
//   # options: --headless --levels 3
//   # frames: 8123
//   # state_hash: 0x5b496c6775ff421a
//
// The input script reader skips comments, so a record with a header reads as one without.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/options.h"

namespace splitfire {

struct RecordHeader {
  int format = 0;  // 0: the text has no header
  std::string version;
  std::uint64_t seed = 1;
  std::string date;
  bool headless = false;
  int levels = 0;
  double seconds = 0;
  std::string lang;
  std::uint64_t frames = 0;
  std::optional<std::uint64_t> state_hash;  // only of headless runs, which repeat exactly
};

std::string FormatRecordHeader(const RecordHeader& header);
// Reads the header lines at the top of a record; a text without them gives format 0. A line
// that does not read is named in `error`.
RecordHeader ParseRecordHeader(std::string_view text, std::string* error = nullptr);

// The options of a replay: what the command line gave wins over the header.
Options ReplayOptions(const Options& given, const RecordHeader& header);

}  // namespace splitfire
