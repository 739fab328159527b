// The web build writes and reads a record's positions without the standard float conversions;
// its stand-in must give the same text, so a record made in a browser replays on the desktop.
#include "float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::detail::format_float;
using engine::detail::format_float_portable;
using engine::detail::parse_float;
using engine::detail::parse_float_portable;

TEST(FloatChars, PortableTextIsTheStandardShortestText) {
  for (float v :
       {0.0f, -0.0f, 1.0f, 540.0f, 0.1f, 1919.5f, 333.33334f, 1e-7f, 1.5e-5f, 123456789.0f, 1e10f,
        3.4028235e38f, std::numeric_limits<float>::denorm_min(), std::nextafter(1.0f, 2.0f), -977.125f}) {
    char a[32], b[32];
    *format_float(a, a + sizeof a - 1, v) = 0;
    *format_float_portable(b, b + sizeof b - 1, v) = 0;
    EXPECT_STREQ(a, b) << v;
    float back = 0;
    ASSERT_TRUE(parse_float_portable(b, back)) << b;
    EXPECT_EQ(back, v) << b;
  }
}

TEST(FloatChars, PortableReadingRefusesWhatTheStandardRefuses) {
  for (const char* text : {"", "+1", " 1", "1 ", "0x10", "1.5.2", "abc", "12px"}) {
    float a = 7, b = 7;
    EXPECT_EQ(parse_float(text, a), parse_float_portable(text, b)) << '"' << text << '"';
    EXPECT_EQ(b, 7) << '"' << text << '"';
  }
}

}  // namespace
