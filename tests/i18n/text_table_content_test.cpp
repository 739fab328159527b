// The shipped text table: every column complete, the design's own wording kept, placeholders
// carried into every language, and every character drawable by the game's font.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/assets.h"
#include "i18n/language.h"
#include "i18n/read_text_config.h"
#include "i18n/text_table.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Scripts the font has no glyphs for. They stay listed here, loudly, until the game gets a
// font that draws them; the test below checks the list is still true.
const std::set<std::string_view> kColumnsBeyondTheFont = {"Arab", "Thai"};

std::string ShippedTable() {
  engine::Assets assets({std::filesystem::path(SPLITFIRE_SOURCE_DIR) / "assets"});
  auto file = assets.resolve_any(ReadTextConfig::kTablePath, {".xml"});
  if (!file) return {};
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<TextEntry> Column(std::string_view column) {
  std::vector<TextEntry> rows;
  auto error = ParseTextTable(ShippedTable(), column, rows);
  EXPECT_FALSE(error) << column << ": " << *error;
  return rows;
}

// UTF-8 to code points; a broken sequence yields U+FFFD, which the checks then report.
std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string Hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

TEST(TextTableContent, EveryColumnHasEveryKeyFilled) {
  ASSERT_FALSE(ShippedTable().empty()) << "assets/Xml/文本表.xml is missing";
  const auto english = Column("English");
  ASSERT_GT(english.size(), 50u);
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& row : english) {
    EXPECT_FALSE(row.Type.empty() || row.KEY.empty()) << "a row without Type or KEY";
    EXPECT_TRUE(seen.insert({row.Type, row.KEY}).second) << "duplicate row " << row.Type << ":" << row.KEY;
  }
  for (std::string_view column : kLanguageColumns) {
    const auto rows = Column(column);
    ASSERT_EQ(rows.size(), english.size()) << column;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_FALSE(rows[i].text.empty())
          << column << " has no text for " << rows[i].Type << ":" << rows[i].KEY;
      // A number slot lost in translation would show the bare label.
      for (const char* slot : {"{0}", "{1}"}) {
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
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(row->text, c.text) << c.key;
  }
}

struct Font {
  TTF_Font* font = nullptr;
  Font() {
    if (TTF_Init() == 0) font = TTF_OpenFont(kFont, 24);
  }
  ~Font() {
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
  bool has(char32_t cp) const { return TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0; }
};

TEST(TextTableContent, TheFontDrawsEveryCharacterOfEveryColumn) {
  Font font;
  ASSERT_NE(font.font, nullptr) << kFont << ": " << TTF_GetError();
  // Numbers and signs that panels put beside the labels, and the no-break space of one-line texts.
  const std::string extras = "0123456789.,:;%/+-×xKM!?()[]\u00A0 ";
  for (char32_t cp : CodePoints(extras)) EXPECT_TRUE(font.has(cp)) << Hex(cp);

  for (std::string_view column : kLanguageColumns) {
    std::map<char32_t, std::string> missing;  // code point -> a key that uses it
    for (const auto& row : Column(column))
      for (char32_t cp : CodePoints(row.text))
        if (cp == 0xFFFD || !font.has(cp)) missing.emplace(cp, row.KEY);
    if (kColumnsBeyondTheFont.count(column)) {
      EXPECT_FALSE(missing.empty()) << column << " is drawable now: take it off kColumnsBeyondTheFont";
      std::cout << "[ font gap ] " << column << ": " << missing.size() << " characters without a glyph, "
                << Hex(missing.begin()->first) << " .. " << Hex(missing.rbegin()->first) << "\n";
      continue;
    }
    for (const auto& [cp, key] : missing)
      ADD_FAILURE() << column << " " << key << ": no glyph for " << Hex(cp);
  }
}

}  // namespace
