// Device language tags and settings buttons -> codes -> the column a player reads.
#include "i18n/language.h"

#include <gtest/gtest.h>

namespace {

// Checks two separate mappings: a device tag to a numeric code and on to a column name, and a
// settings button index to a code. Codes are finer than columns: zh, zh-CN and zh-Hant-HK give 6,
// 40 and 41 yet all read Chiese, while fr-FR gives 14 and reads English.
struct TagCase {
  const char* tag;
  int code;
  const char* column;
};

TEST(Language, DeviceTagsReadTheirColumn) {
  const TagCase cases[] = {
      {"zh-CN", 40, "Chiese"},       {"zh_TW.UTF-8", 41, "Chiese"}, {"zh-Hant-HK", 41, "Chiese"},
      {"zh", 6, "Chiese"},           {"en-US", 10, "English"},      {"ja_JP.UTF-8", 22, "Jap"},
      {"ar-EG", 1, "Arab"},          {"es-MX", 34, "Spanish"},      {"pt_BR", 28, "Portugal"},
      {"th-TH", 36, "Thai"},         {"vi_VN", 39, "Vietnamese"},   {"id-ID", 20, "Indonesian"},
      {"in", 20, "Indonesian"},      {"TR_tr", 37, "Turkey"},       {"fr-FR", 14, "English"},
      {"it_IT@euro", 21, "English"}, {"de", 15, "English"},         {"ko-KR", 23, "English"},
      {"xx-YY", 42, "English"},      {"", 42, "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(SystemLanguageFromTag(c.tag), c.code);
    EXPECT_EQ(LanguageColumn(SystemLanguageFromTag(c.tag)), c.column);
  }
}

TEST(Language, EveryColumnIsReachedByACode) {
  for (std::string_view column : kLanguageColumns) {
    bool reached = false;
    // 42 is what an unknown or empty tag gives, so the sweep includes it.
    for (int code = 0; code <= 42; ++code) reached = reached || LanguageColumn(code) == column;
    EXPECT_TRUE(reached) << column;
  }
  EXPECT_EQ(LanguageColumn(-1), "English");
  EXPECT_EQ(LanguageColumn(999), "English");
}

TEST(Language, SettingsButtonsNameTheirLanguage) {
  const int expected[] = {10, 37, 1, 28, 34, 14, 28, 34, 41, 21, 20, 36};
  for (int type = 0; type < 12; ++type) EXPECT_EQ(LanguageForChoice(type), expected[type]) << type;
  // Buttons run from 0 to 11; an index just outside either end gives 10, the code en-US has.
  EXPECT_EQ(LanguageForChoice(12), 10);
  EXPECT_EQ(LanguageForChoice(-1), 10);
}

}  // namespace
