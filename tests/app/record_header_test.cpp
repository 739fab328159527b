// The header that lets a record replay itself: what is written reads back, what does not read
// is named by its line, and the command line wins over it.
#include "app/record_header.h"

#include <gtest/gtest.h>

#include "engine/input_script.h"

namespace splitfire {
namespace {

RecordHeader Sample() {
  RecordHeader h;
  h.format = 1;
  h.version = "0.1.0";
  h.seed = 7;
  h.date = "2026-03-01 10:00:00";
  h.headless = true;
  h.levels = 3;
  h.seconds = 12.5;
  h.lang = "en-US";
  h.frames = 8123;
  h.state_hash = 0x5b496c6775ff421aull;
  return h;
}

TEST(RecordHeader, ReadsBackWhatItWritesAndStaysAComment) {
  std::string text = FormatRecordHeader(Sample()) + "1 down 540 1560\n";
  std::string error;
  RecordHeader h = ParseRecordHeader(text, &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(FormatRecordHeader(h), FormatRecordHeader(Sample()));
  EXPECT_EQ(h.state_hash, 0x5b496c6775ff421aull);
  // The input reader sees only the event.
  auto parsed = engine::parse_input_script(text, "record");
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.events.size(), 1u);
}

TEST(RecordHeader, TextsWithoutOrWithABrokenHeader) {
  EXPECT_EQ(ParseRecordHeader("# just a comment\n1 down 1 1\n").format, 0);
  EXPECT_EQ(ParseRecordHeader("").format, 0);
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"# seed: -3", "line 2: '-3' is not a valid seed"},
      {"# date: yesterday", "line 2: 'yesterday' is not a valid date"},
      {"# options: --levels 0", "line 2: '--levels 0' is not a valid options"},
      {"# options: --frobnicate", "line 2: '--frobnicate' is not a valid options"},
      {"# state_hash: xyz", "line 2: 'xyz' is not a valid state_hash"},
  };
  for (const Case& c : cases) {
    std::string error;
    RecordHeader h = ParseRecordHeader(std::string("# splitfire record 1\n") + c.line + "\n", &error);
    EXPECT_EQ(error, c.error) << c.line;
    EXPECT_EQ(h.format, 0) << c.line;
  }
  std::string error;
  ParseRecordHeader("# splitfire record one\n", &error);
  EXPECT_EQ(error, "line 1: not a record format number");
  // A field of a later version is not ours to refuse.
  EXPECT_EQ(ParseRecordHeader("# splitfire record 2\n# colour: blue\n# seed: 4\n").seed, 4u);
}

TEST(RecordHeader, TheCommandLineWinsOverTheHeader) {
  Options alone;
  Options o = ReplayOptions(alone, Sample());
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.date, "2026-03-01 10:00:00");
  EXPECT_EQ(o.levels, 3);
  EXPECT_EQ(o.seconds, 12.5);
  EXPECT_EQ(o.lang, "en-US");

  Options given;
  given.seed = 9;
  given.seed_given = true;
  given.levels = 1;
  given.lang = "zh-CN";
  given.date = "2026-05-05T05:05:05";
  o = ReplayOptions(given, Sample());
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.levels, 1);
  EXPECT_EQ(o.lang, "zh-CN");
  EXPECT_EQ(o.date, "2026-05-05T05:05:05");
  EXPECT_EQ(o.seconds, 12.5);

  // A record without a header changes nothing.
  o = ReplayOptions(given, RecordHeader{});
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.seconds, 0);
}

}  // namespace
}  // namespace splitfire
