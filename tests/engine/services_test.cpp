// Storage, clock and random: the services every save, daily rule and draw relies on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/app_name.h"
#include "engine/clock.h"
#include "engine/context.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/storage.h"

namespace fs = std::filesystem;

namespace {

// Gives a test a fresh folder and deletes it with all its contents at the end of the scope.
// Declare it before the Storage that uses it, so that the folder goes last.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/splitfire-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(Storage, WritesReadsAndKeepsNamesInsideTheFolder) {
  TempDir dir;
  // The subfolder does not exist yet; the first write must succeed all the same.
  engine::Storage storage(dir.path / "data");
  EXPECT_FALSE(storage.exists("a.json"));
  EXPECT_TRUE(storage.write_atomic("a.json", "{\"x\":1}"));
  EXPECT_EQ(storage.read_all("a.json").value(), "{\"x\":1}");
  // Only the last component of a name is kept, so climbing with ".." still ends in the storage
  // folder.
  EXPECT_EQ(storage.path_of("../../etc/passwd"), dir.path / "data" / "passwd");
  std::string aside = storage.move_aside("a.json", ".unreadable");
  EXPECT_EQ(aside, "a.json.unreadable");
  EXPECT_FALSE(storage.exists("a.json"));
  EXPECT_TRUE(storage.exists("a.json.unreadable"));
  EXPECT_TRUE(storage.remove("a.json.unreadable"));
}

TEST(Storage, FailedWriteReportsThePathAndTheReason) {
  TempDir dir;
  // A file where the folder should be: refused even for root, unlike permissions.
  std::ofstream(dir.path / "blocked") << "not a folder";
  // The parent of this folder is a regular file, so the folder cannot be created and both kinds of
  // write must fail.
  engine::Storage storage(dir.path / "blocked" / "data");
  std::string error;
  EXPECT_FALSE(storage.write_atomic("save.json", "new", &error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
  EXPECT_FALSE(storage.write_all("save.json", "new", &error));
  EXPECT_FALSE(storage.exists("save.json"));
}

TEST(Storage, AnInterruptedAtomicWriteLeavesTheOldFileWhole) {
  TempDir dir;
  engine::Storage storage(dir.path);
  // A megabyte each, to make it likely that a kill lands in the middle of a write. With one letter
  // per text, a mixture or a short file matches neither.
  const std::string big_a(1 << 20, 'a'), big_b(1 << 20, 'b');
  ASSERT_TRUE(storage.write_atomic("save.json", big_a));
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    // The child loops until it is killed, so it never returns into the test runner.
    if (child == 0) {
      engine::Storage s(dir.path);
      for (;;) s.write_atomic("save.json", (round % 2) ? big_a : big_b);
    }
    // The delay grows from 2 ms in the first round to 18.5 ms in the last, so the kills fall at
    // different points of the write.
    usleep(2000 + round * 1500);
    // SIGKILL cannot be caught, so the child gets no chance to tidy up.
    kill(child, SIGKILL);
    // Waits until the child is really gone, so nothing is writing while the file is read, and no
    // zombie remains.
    waitpid(child, nullptr, 0);
    auto text = storage.read_all("save.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(*text == big_a || *text == big_b) << "round " << round << ": " << text->size() << " bytes";
  }
  // A killed writer leaves no file of its own (a temporary one gets its name only when whole),
  // and the next write clears any that an older build left behind.
  std::ofstream(dir.path / "save.json.tmp-1") << "left by a killed run";
  ASSERT_TRUE(storage.write_atomic("save.json", "new"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) names.push_back(entry.path().filename());
  // Compares the whole listing, so any leftover file fails the test, whatever its name.
  EXPECT_EQ(names, std::vector<std::string>{"save.json"});
}

TEST(Clock, DateTimeTextRoundTripsAndRejectsNonsense) {
  // The 250 ms do not appear in the text, so parsing it back gives the time cut to the whole
  // second.
  auto t = engine::DateTime::from_parts(2026, 12, 23, 10, 15, 7, 250);
  EXPECT_EQ(engine::format_date_time(t), "2026-12-23 10:15:07");
  EXPECT_EQ(engine::parse_date_time("2026-12-23 10:15:07").value(), t.truncated_to_second());
  EXPECT_EQ(engine::parse_date_time("2026-12-23T10:15:07").value(), t.truncated_to_second());
  EXPECT_EQ(t.day_of_week(), 3);  // a Wednesday
  // 2024 is a leap year: a day after 29 February is 1 March.
  EXPECT_EQ(engine::DateTime::from_parts(2024, 2, 29).add_seconds(86400).month(), 3);
  // In turn: empty, a thirteenth month, 29 February in a common year, a word, and a date without
  // its time.
  for (const char* bad : {"", "2026-13-01 00:00:00", "2025-02-29 00:00:00", "yesterday", "2026-12-23"})
    EXPECT_FALSE(engine::parse_date_time(bad)) << bad;
  engine::ManualClock clock(t);
  clock.advance(1.5);
  // 1.5 has an exact binary form, so plain equality will do.
  EXPECT_EQ(clock.now().seconds_since(t), 1.5);
}

// The engine carries no application's name of its own: the app gives it, and the data
// folder and the environment settings follow.
TEST(AppName, NamesTheDataFolderAndTheSettings) {
  // The name is shared by the whole process, so it is put back at the end for the tests that
  // follow.
  const std::string before = engine::app_name();
  engine::set_app_name("my-shooter");
  // The name is upper-cased, its dash becomes an underscore, and the setting follows after another
  // underscore.
  EXPECT_EQ(engine::app_env_name("DEBUG"), "MY_SHOOTER_DEBUG");
  setenv("MY_SHOOTER_FONT", "/fonts/x.ttf", 1);
  ASSERT_NE(engine::app_env("FONT"), nullptr);
  EXPECT_STREQ(engine::app_env("FONT"), "/fonts/x.ttf");
  unsetenv("MY_SHOOTER_FONT");
  EXPECT_EQ(engine::app_env("FONT"), nullptr);
  // A default config picks up the name that is set at the moment it is made.
  EXPECT_EQ(engine::ContextConfig{}.app_name, "my-shooter");
  engine::set_app_name("");  // ignored
  EXPECT_EQ(engine::app_name(), "my-shooter");
  engine::set_app_name(before);
}

TEST(Locale, TheRegionIsTheTagsRegionSubtag) {
  struct Case {
    const char* tag;
    const char* region;
  };
  // A region is two letters or three digits. The four letters of "Hant" are a script and "1234" is
  // too long, while anything from "." or "@" on is left out.
  for (const Case& c : {Case{"zh_CN.UTF-8", "CN"}, Case{"zh-Hant-tw", "TW"}, Case{"es-419", "419"},
                        Case{"th", ""}, Case{"zh-Hant", ""}, Case{"sr-Latn-RS@latin", "RS"}, Case{"en-1234", ""}})
    EXPECT_EQ(engine::region_of_language_tag(c.tag), c.region) << c.tag;
  engine::ContextConfig config;
  config.language = "pt-BR";
  EXPECT_EQ(engine::Context(config).region(), "BR");
}

TEST(Random, RangesAreHalfOpenForIntegersAndClosedForFloats) {
  engine::Random r(7);
  std::set<int> ints;
  // Each starts at the far end of the range, so the draws pull them apart.
  float lo = 1, hi = 0;
  // With this many draws, missing one of the five integers is practically impossible.
  for (int i = 0; i < 20000; ++i) {
    ints.insert(r.range(0, 5));
    float f = r.range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    EXPECT_LE(r.inside_unit_circle().length_squared(), 1.0f);
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // Equal bounds leave nothing to choose from, and the bound itself comes back.
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(engine::Random(42).next_u64(), engine::Random(42).next_u64());
  std::uint8_t bytes[16] = {};
  engine::crypto_random_bytes(bytes);
  // Sixteen random bytes are all zero once in 2^128 runs, so a failure means the buffer was not
  // filled.
  EXPECT_TRUE(std::any_of(std::begin(bytes), std::end(bytes), [](auto b) { return b != 0; }));
}

TEST(Input, InjectedEventsApplyAtTheNextFrame) {
  engine::Input input;
  input.inject_key(engine::Key::Left, true);
  input.inject_pointer(engine::PointerPhase::Down, {100, 200});
  // Injected events wait in the input until begin_frame, so nothing shows yet.
  EXPECT_FALSE(input.key_held(engine::Key::Left));
  input.begin_frame();
  EXPECT_TRUE(input.key_down(engine::Key::Left) && input.key_held(engine::Key::Left));
  EXPECT_TRUE(input.pointer_down() && input.pointer_held());
  EXPECT_EQ(input.pointer_position(), engine::Vec2(100, 200));
  input.inject_key(engine::Key::Left, false);
  input.inject_pointer(engine::PointerPhase::Up, {110, 200});
  input.begin_frame();
  EXPECT_TRUE(input.key_up(engine::Key::Left));
  // The down flag lasts for one frame only: the next begin_frame clears it as the release sets the
  // up flag.
  EXPECT_FALSE(input.key_held(engine::Key::Left) || input.key_down(engine::Key::Left));
  EXPECT_TRUE(input.pointer_up() && !input.pointer_held());
  EXPECT_EQ(engine::key_from_name("space"), engine::Key::Space);
  EXPECT_FALSE(engine::key_from_name("nope"));
}

}  // namespace
