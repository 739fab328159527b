// The text table component: loading a column, look-ups, language choice and bad resources.
#include "i18n/read_text_config.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "i18n_fixture.h"

namespace {

// Drives ReadTextConfig through a real context: a table is written, the context started with a
// device language and the component added, after which its look-ups are compared with the expected
// row and column. These rows hold a repeated Type and KEY, one KEY under two Types, a KEY that
// differs only in case, and escaped characters. The component publishes itself through the static
// _instance, so the last test follows that pointer through both ways of destroying it.
const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <!-- comments are not rows -->
  <Text Type="UI" KEY="Start" Chiese="开始" English="Start" Jap="スタート" Thai="เริ่ม" />
  <Text Type="UI" KEY="Start" Chiese="第二行" English="second row" />
  <Text Type="Tip" KEY="Start" Chiese="提示" English="Tip" />
  <Text Type="UI" KEY="start" English="lower case" />
  <Text Type="UI" KEY="Amp" English="Fish &amp; chips &lt;3" />
</root>
)";

// Collects error lines for as long as it lives. errors is declared before capture, so it exists
// before the callback can run and is destroyed after it. The callback holds this, so the object
// must stay where it was built.
struct Lines {
  std::vector<std::string> errors;
  engine::ScopedLogCapture capture{[this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  }};
};

TEST(ReadTextConfig, LooksUpTheFirstRowOfTypeAndKeyInTheDeviceColumn) {
  I18nWorld world;
  world.write_table(kTable);
  world.start("en-GB");
  auto& table = world.add<ReadTextConfig>();

  EXPECT_EQ(ReadTextConfig::_instance, &table);
  EXPECT_EQ(table.SystemLanguage, 10);
  EXPECT_EQ(table.City, "GB");
  EXPECT_EQ(table.path, "Xml/文本表");
  // Five rows means the repeated UI:Start is kept as well; the look-up stops at the earlier one.
  ASSERT_EQ(table.TextTableDic.size(), 5u);
  EXPECT_EQ(table.GetText("UI", "Start"), "Start");
  EXPECT_EQ(table.GetText("Tip", "Start"), "Tip");
  EXPECT_EQ(table.GetText("UI", "start"), "lower case");
  EXPECT_EQ(table.GetText("UI", "Amp"), "Fish & chips <3");
}

TEST(ReadTextConfig, AMissingTextShowsTheErrorTextAndAMissingColumnIsEmpty) {
  I18nWorld world;
  world.write_table(kTable);
  world.start("ja-JP");
  auto& table = world.add<ReadTextConfig>();

  EXPECT_EQ(table.GetText("UI", "Start"), "スタート");
  EXPECT_EQ(table.GetText("UI", "Nowhere"), "错误文本:UI:Nowhere");
  EXPECT_EQ(table.GetText("ui", "Start"), "错误文本:ui:Start");
  EXPECT_EQ(table.GetText("", ""), "错误文本::");
  EXPECT_EQ(table.GetText("UI", "start"), "");  // the row exists, its Japanese cell does not
  EXPECT_TRUE(table.HasText("UI", "start"));
  EXPECT_FALSE(table.HasText("UI", "Nowhere"));
}

TEST(ReadTextConfig, ChangingTheLanguageSavesTheCodeAndReloads) {
  I18nWorld world;
  world.write_table(kTable);
  world.start("en-US");
  std::vector<int> saved;
  auto& table = world.add<ReadTextConfig>(0, [&](int code) { saved.push_back(code); });

  table.ChangeLanguage(8);  // Chinese traditional reads the Chinese column
  EXPECT_EQ(table.SystemLanguage, 41);
  EXPECT_EQ(table.GetText("UI", "Start"), "开始");
  table.ChangeLanguage(11);
  EXPECT_EQ(table.GetText("UI", "Start"), "เริ่ม");
  table.ChangeLanguage(12);
  EXPECT_EQ(table.GetText("UI", "Start"), "Start");
  table.ChangeLanguage(5);  // French has no column of its own
  EXPECT_EQ(table.GetText("UI", "Start"), "Start");
  // What is saved is the code, not the button index: 8, 11, 12 and 5 arrive as 41, 36, 10 and 14.
  // French keeps its own 14 even though its text comes from the English column.
  EXPECT_EQ(saved, (std::vector<int>{41, 36, 10, 14}));
  EXPECT_EQ(table.TextTableDic.size(), 5u);  // reloading replaces, never appends
}

TEST(ReadTextConfig, ASavedChoiceOutranksTheDeviceLanguage) {
  I18nWorld world;
  world.write_table(kTable);
  world.start("en-US");
  // Code 41 reads Chiese and en-US would read English, so the text shows which of the two won.
  auto& table = world.add<ReadTextConfig>(41);
  EXPECT_EQ(table.GetText("UI", "Start"), "开始");
}

TEST(ReadTextConfig, ABadResourceIsReportedWithItsPlaceAndLeavesAnEmptyTable) {
  struct Case {
    const char* xml;  // null: no file at all
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "\"Xml/文本表\" not found"},
      {"<root>\n<Text Type=\"UI\" KEY=\"A\" English=\"a\">\n</root>\n", "line 3:"},
      {"", "line 1:"},
      {"<table><Text Type=\"UI\" KEY=\"A\"/></table>", "<table>, expected <root>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    I18nWorld world;
    if (c.xml) world.write_table(c.xml);
    world.start("en-US");
    // The capture must be in place before add, because the table is read there and its error would
    // be missed.
    Lines lines;
    auto& table = world.add<ReadTextConfig>();
    EXPECT_TRUE(table.TextTableDic.empty());
    EXPECT_EQ(table.GetText("UI", "A"), "错误文本:UI:A");
    ASSERT_EQ(lines.errors.size(), 1u);
    EXPECT_NE(lines.errors[0].find(c.expected), std::string::npos) << lines.errors[0];
    if (c.xml) {
      EXPECT_NE(lines.errors[0].find("文本表.xml"), std::string::npos) << lines.errors[0];
    }
  }
}

TEST(ReadTextConfig, TheInstanceIsClearedWithItsObjectOrItsContext) {
  I18nWorld world;
  world.write_table(kTable);
  world.start("en-US");
  auto& table = world.add<ReadTextConfig>();
  world.context->scene().destroy(table.game_object());
  // A whole frame passes before the pointer is checked, so the test does not depend on destroy
  // acting at once.
  world.context->frame(1.0 / 60);
  EXPECT_EQ(ReadTextConfig::_instance, nullptr);

  world.add<ReadTextConfig>();
  ASSERT_NE(ReadTextConfig::_instance, nullptr);
  world.context.reset();
  EXPECT_EQ(ReadTextConfig::_instance, nullptr);
}

}  // namespace
