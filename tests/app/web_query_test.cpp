// The page's query string as a command line: the options a browser run is driven by, and the
// queries it refuses.
#include "app/web_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;
const Args kFolders = {"--assets", "/assets", "--data-dir", "/save"};

Args With(Args more) {
  Args all = kFolders;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

TEST(WebQuery, OptionsBecomeTheCommandLine) {
  struct Case {
    std::string query;
    Args args;
  } cases[] = {
      {"", kFolders},
      {"?", kFolders},
      {"?autoplay=1&levels=1&seed=7", With({"--levels", "1", "--seed", "7", "--autoplay", "--summary"})},
      {"autoplay=1&seconds=30", With({"--seconds", "30", "--autoplay", "--summary"})},
      // The saved state alone: one frame, then the summary.
      {"?summary=1", With({"--summary", "--frames", "1"})},
      {"?summary=1&frames=5", With({"--frames", "5", "--summary"})},
      {"?autoplay=0&summary=0", kFolders},
      {"?lang=en%2DUS&&seed=+3", With({"--lang", "en-US", "--seed", " 3"})},
      // The page script's own key: no option.
      {"?renderer=software&seed=2", With({"--seed", "2"})},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(splitfire::WebArguments(c.query, &error), c.args) << c.query;
    EXPECT_EQ(error, "") << c.query;
  }
}

TEST(WebQuery, UnknownKeysAndMissingValuesAreNamed) {
  struct Case {
    std::string query, error;
  } cases[] = {
      {"?autoplay=yes", "query: autoplay takes 1 or 0, not 'yes'"},
      {"?levels=", "query: levels needs a value"},
      {"?seed", "query: seed needs a value"},
      {"?seed=1&cheat=1", "query: unknown key 'cheat'"},
      {"?renderer=webgl", "query: renderer takes gpu or software, not 'webgl'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_TRUE(splitfire::WebArguments(c.query, &error).empty()) << c.query;
    EXPECT_EQ(error, c.error) << c.query;
  }
}

}  // namespace
