// The game refuses to start without what it cannot run without, and says where it looked.
#include "app/start_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace splitfire {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder holding a complete assets tree, an existing folder without a text
// table, a font with content and an empty one.
class StartChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("splitfire_start_checks_" + std::to_string(::getpid()));
    // An aborted run skips TearDown, so leftovers under a reused id are cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets" / "Xml");
    fs::create_directories(dir_ / "bare");
    std::ofstream(dir_ / "assets" / kTextTableFile) << "<root/>";
    std::ofstream(dir_ / "font.ttc") << "font bytes";
    // The temporary stream closes at once and leaves a file of zero bytes, one that exists but
    // holds no font.
    std::ofstream(dir_ / "empty.ttc");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(StartChecks, EachMissingPieceIsNamedWithWhereItWasLookedFor) {
  const fs::path assets = dir_ / "assets", bare = dir_ / "bare", font = dir_ / "font.ttc";
  struct Case {
    fs::path given;
    std::vector<fs::path> roots;
    fs::path font;
    std::string message;  // empty: the game starts
  } cases[] = {
      {{}, {assets}, font, ""},
      {dir_ / "nope",
       {},
       font,
       "the assets folder '" + (dir_ / "nope").string() + "' given with --assets does not exist"},
      {{},
       {},
       font,
       "no assets folder found (looked in " + bare.string() + ", " + (dir_ / "gone").string() + ")"},
      {{}, {bare}, font, "the text table Xml/文本表.xml is missing or unreadable in " + bare.string()},
      {{}, {bare, assets}, font, ""},
      {{}, {assets}, {}, "no font found"},
      {{}, {assets}, dir_ / "missing.ttc", "the font '" + (dir_ / "missing.ttc").string() + "' is missing"},
      {{}, {assets}, dir_ / "empty.ttc", "is missing or unreadable"},
  };
  for (const Case& c : cases) {
    // The searched folders are the same in each case, and both must appear in the "looked in"
    // message.
    std::string got = MissingResources(c.given, {bare, dir_ / "gone"}, c.roots, c.font);
    // An empty message needs its own comparison, because find("") succeeds in any text.
    if (c.message.empty())
      EXPECT_EQ(got, "");
    else
      EXPECT_NE(got.find(c.message), std::string::npos) << got;
  }
}

}  // namespace
}  // namespace splitfire
