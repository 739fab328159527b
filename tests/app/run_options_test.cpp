// The options that end a run or hand it to the bot: what they accept and what they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// The strings are taken by value because argv needs writable characters that stay alive until
// parse_options returns. Stderr is captured and dropped, so a refusal prints nothing into the test
// log and is seen through the result alone.
splitfire::ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "splitfire");
  // Pointers are collected after the insert, since inserting moves the strings and would leave
  // earlier pointers dangling.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  auto result = splitfire::parse_options(static_cast<int>(argv.size()), argv.data());
  testing::internal::GetCapturedStderr();
  return result;
}

TEST(RunOptions, AutoplayLevelsAndSecondsAreRead) {
  auto r = Parse({"--headless", "--autoplay", "--levels", "3", "--seconds", "12.5"});
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->autoplay);
  EXPECT_EQ(r.options->levels, 3);
  EXPECT_DOUBLE_EQ(r.options->seconds, 12.5);

  // Zero in both limits stands for "not given", which is why a typed 0 is refused in the next
  // test.
  auto plain = Parse({"--headless"});
  ASSERT_TRUE(plain.options);
  EXPECT_FALSE(plain.options->autoplay);
  EXPECT_EQ(plain.options->levels, 0);
  EXPECT_EQ(plain.options->seconds, 0);
}

TEST(RunOptions, BadLimitsAreRefusedWithStatusTwo) {
  // Besides zero and negatives, "nan" fails every comparison and so could slip past a plain range
  // check, and "5s" starts with a valid number.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--levels", "0"},
                                                                {"--levels", "-2"},
                                                                {"--levels", "two"},
                                                                {"--seconds", "0"},
                                                                {"--seconds", "-1"},
                                                                {"--seconds", "nan"},
                                                                {"--seconds", "1e9"},
                                                                {"--seconds", "5s"},
                                                                {"--showcase", "bosses"}}) {
    auto r = Parse(args);
    EXPECT_FALSE(r.options) << args[0] << " " << args[1];
    EXPECT_EQ(r.exit_code, 2) << args[0] << " " << args[1];
  }
}

}  // namespace
