// The shipped text table: every column complete, the design's own wording kept, placeholders
// carried into every language, and every text drawable by the game's fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/assets.h"
#include "engine/text.h"
#include "i18n/language.h"
#include "i18n/read_text_config.h"
#include "i18n/text_table.h"

namespace {

// Checks the shipped table as data, read from the source tree without a running context. Column
// parses it afresh for one language, and the tests compare the rows with the English ones, with
// fixed wording and with what the fonts can draw. A file that cannot be found comes back as an
// empty string, which the first test reports as missing.
std::string ShippedTable() {
  engine::Assets assets({std::filesystem::path(SPLITFIRE_SOURCE_DIR) / "assets"});
  auto file = assets.resolve_any(ReadTextConfig::kTablePath, {".xml"});
  if (!file) return {};
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A parse error fails the calling test without stopping it, and the rows are returned either way.
// The message reads *error only on failure, when it holds a reason.
std::vector<TextEntry> Column(std::string_view column) {
  std::vector<TextEntry> rows;
  auto error = ParseTextTable(ShippedTable(), column, rows);
  EXPECT_FALSE(error) << column << ": " << *error;
  return rows;
}

TEST(TextTableContent, EveryColumnHasEveryKeyFilled) {
  ASSERT_FALSE(ShippedTable().empty()) << "assets/Xml/文本表.xml is missing";
  const auto english = Column("English");
  // Keeps a nearly empty table from passing just because the loops below have little to check.
  ASSERT_GT(english.size(), 50u);
  // The pair is what must be unique, since look-ups take the first match and a second row would
  // never be shown.
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& row : english) {
    EXPECT_FALSE(row.Type.empty() || row.KEY.empty()) << "a row without Type or KEY";
    EXPECT_TRUE(seen.insert({row.Type, row.KEY}).second) << "duplicate row " << row.Type << ":" << row.KEY;
  }
  for (std::string_view column : kLanguageColumns) {
    const auto rows = Column(column);
    // Rows are matched by position, so this has to stop the test on a size mismatch before
    // english[i] is read.
    ASSERT_EQ(rows.size(), english.size()) << column;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_FALSE(rows[i].text.empty())
          << column << " has no text for " << rows[i].Type << ":" << rows[i].KEY;
      // A number slot lost in translation would show the bare label.
      for (const char* slot : {"{0}", "{1}"}) {
        // English decides which slots are required; one that appears only in a translation is not
        // reported.
        if (english[i].text.find(slot) == std::string::npos) continue;
        EXPECT_NE(rows[i].text.find(slot), std::string::npos)
            << column << " " << rows[i].KEY << " lacks " << slot << ": " << rows[i].text;
      }
    }
  }
}

TEST(TextTableContent, TheDesignsOwnWordingIsKeptExactly) {
  struct Case {
    const char* key;
    const char* column;
    const char* text;
  };
  const Case cases[] = {
      {"Wave1", "Chiese", "第一波"},
      {"Wave2", "Chiese", "第二波"},
      {"WaveBoss", "Chiese", "Boss"},
      {"ExpLevelPrefix", "Chiese", "等级 "},
      {"ComboSuffix", "Chiese", " 连击"},
      {"BossIncoming", "Chiese", "巨型病毒入侵"},
      {"SwarmIncoming", "Chiese", "大量病毒入侵"},
      {"GearUp", "Chiese", "装备升级"},
      {"FirePowerUp", "Chiese", "火力升级"},
      {"PWUP000_biaoti", "Chiese", "盲盒金币"},
      {"PWUP0011_miaoshu", "Chiese",
       " 随着升级的buff，你的伤害额外增加50%。狂暴buff和满能量后掉落buff不包括在内。"},
      {"PWUP0012_miaoshu", "Chiese", "基本攻击在能量条未满时变为160%，在能量条满时恢复到100%。"},
      {"NotEnoughDiamonds", "English", "Not enough diamonds"},
      {"LackOfOpportunity", "English", "Lack of opportunity"},
      {"TaskDoneToday", "English", "You have completed today's task"},
  };
  for (const auto& c : cases) {
    const auto rows = Column(c.column);
    const TextEntry* row = FindText(rows, "UI", c.key);
    // Stops at a missing key because the next line dereferences row; a wrong text is only recorded
    // and the remaining cases still run.
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(row->text, c.text) << c.key;
  }
}

TEST(TextTableContent, TheGameFontsDrawEveryTextOfEveryColumn) {
  // The game's own font chain: the main font and its fallbacks for Arabic and Thai.
  engine::Fonts fonts;
  ASSERT_TRUE(fonts.ok()) << fonts.path();
  // Numbers and signs that panels put beside the labels, and the no-break space of one-line texts.
  std::string gap;
  EXPECT_TRUE(fonts.can_draw("0123456789.,:;%/+-×xKM!?()[]\u00A0 ", &gap)) << gap;

  for (std::string_view column : kLanguageColumns)
    for (const auto& row : Column(column)) {
      // U+FFFD is taken as the sign of bytes that did not decode, so a text that really contained
      // it would fail too.
      EXPECT_EQ(engine::utf8_to_utf32(row.text).find(U'\uFFFD'), std::u32string::npos)
          << column << " " << row.KEY << ": not valid UTF-8";
      EXPECT_TRUE(fonts.can_draw(row.text, &gap)) << column << " " << row.KEY << ": no glyph for '" << gap << "'";
    }
}

}  // namespace
