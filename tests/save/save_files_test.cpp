// The save managers and their files: names, loading, what is saved when, and the faults of
// a real device (an unreadable file, a write that fails).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>

#include "engine/context.h"
#include "save/player_data_manager.h"
#include "save/read_write_json.h"
#include "save/save_json.h"
#include "save/yindao_data_manager.h"
#include "tests/save/full_record.h"
#include "tests/save/save_fixture.h"
#include "tests/support/test_world.h"

namespace {

using SaveFiles = SaveFixture;

constexpr const char* kPlayerFile = "PlayerDataManger.Json";
constexpr const char* kYindaoFile = "YindaoDataManager.Json";

ino_t Inode(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(SaveFiles, NewPlayerStartsFromTheDefaultsAndSavesNothingYet) {
  PlayerSave& d = PlayerDataManager::Instance().Data;
  EXPECT_EQ(&PlayerDataManager::Instance().Data, &d);
  EXPECT_EQ(d.currGuanqia, 1);
  EXPECT_EQ(d.tilizhi, 30);
  EXPECT_EQ(d.shesu, 20.0);
  EXPECT_EQ(d.jici, 1);
  EXPECT_EQ(d.dataBean, PlayerDataBean{});
  EXPECT_TRUE(d.fuwuqiList.empty() && d.bingduList.empty() && d.bingduMsgList.empty() && d.taskList.empty() &&
              d.newTaskList.empty() && d.citiaoList.empty() && d.suijiCitiao.empty());
  EXPECT_FALSE(d.xuanshang.has_value());
  EXPECT_FALSE(d.dangtian.has_value());
  EXPECT_EQ(YindaoDataManager::Instance().Data, YindaoData{});
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(problems.empty());
}

TEST(SaveFilesDraw, TryOutOfferIsDrawnFromFiveToSeven) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random random(seed);
    seen.insert(PlayerSave(random).suijiFeiji);
  }
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
}

TEST_F(SaveFiles, SavedRecordLoadsBackUnderItsFileName) {
  EXPECT_EQ(ReadWriteJson::filePath, folder.string() + "/");
  PlayerDataManager::Instance().Data = FullPlayerRecord();
  ASSERT_TRUE(PlayerDataManager::Instance().SaveData());
  YindaoDataManager::Instance().Data.isClickShiyong = true;
  ASSERT_TRUE(YindaoDataManager::Instance().SaveData());
  EXPECT_EQ(Files(), (std::vector<std::string>{kPlayerFile, kYindaoFile}));
  EXPECT_EQ(Get(kPlayerFile), SaveToJson(FullPlayerRecord()));
  EXPECT_TRUE(ReadWriteJson::HaveJson("PlayerDataManger"));

  BindSaveFiles(storage, clock, random);  // a new start: the managers read the files again
  EXPECT_EQ(PlayerDataManager::Instance().Data, FullPlayerRecord());
  EXPECT_TRUE(YindaoDataManager::Instance().Data.isClickShiyong);
  EXPECT_TRUE(problems.empty());
}

TEST_F(SaveFiles, RecordingKindsSavesOnlyWhatIsNew) {
  PlayerDataManager& m = PlayerDataManager::Instance();
  m.jiluBingduName("NormalVirus");
  EXPECT_EQ(m.Data.bingduList, std::vector<std::string>{"NormalVirus"});
  ASSERT_TRUE(storage.remove(kPlayerFile));
  m.jiluBingduName("NormalVirus");
  EXPECT_EQ(m.Data.bingduList.size(), 1u);
  EXPECT_FALSE(storage.exists(kPlayerFile)) << "a name already known must not save";

  BingduBean placeholder;
  placeholder.bingduName = "?";
  m.Data.bingduMsgList.assign(17, placeholder);
  BingduBean fast;
  fast.id = 1;
  fast.bingduName = "快速病毒";
  m.jiluBingdu(fast);
  EXPECT_EQ(m.Data.bingduMsgList[1], fast);
  EXPECT_TRUE(storage.exists(kPlayerFile));

  ASSERT_TRUE(storage.remove(kPlayerFile));
  m.Data.bingduMsgList[1].curr = 42;
  BingduBean again = fast;
  again.curr = 0;
  m.jiluBingdu(again);
  EXPECT_EQ(m.Data.bingduMsgList[1].curr, 42) << "a kind already in the handbook keeps its kill count";
  EXPECT_FALSE(storage.exists(kPlayerFile));

  BingduBean stray;
  stray.id = 17;
  stray.bingduName = "Nobody";
  m.jiluBingdu(stray);
  EXPECT_EQ(m.Data.bingduMsgList.size(), 17u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("slot 17"), std::string::npos) << problems[0];

  m.SetGameingLanuage(40);
  EXPECT_NE(Get(kPlayerFile).find(R"("savelanguage":40})"), std::string::npos);
}

// A save that changes nothing leaves the file alone (every write renames a new file in, so
// the inode tells); one that changes something, or finds the file gone or touched from
// outside, writes it.
TEST_F(SaveFiles, UnchangedSaveWritesNothingUnlessTheFileWasTouched) {
  PlayerDataManager& m = PlayerDataManager::Instance();
  m.Data = FullPlayerRecord();
  ASSERT_TRUE(m.SaveData());
  const ino_t first = Inode(Path(kPlayerFile));
  ASSERT_TRUE(m.SaveData());
  EXPECT_EQ(Inode(Path(kPlayerFile)), first) << "the same bytes were written again";

  struct Case {
    const char* name;
    std::function<void()> touch;
  } cases[] = {
      {"changed record", [&] { m.Data.jinbi += 1; }},
      {"file removed", [&] { storage.remove(kPlayerFile); }},
      {"file rewritten in place", [&] { Put(kPlayerFile, std::string(Get(kPlayerFile).size(), ' ')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.touch();
    ASSERT_TRUE(m.SaveData());
    EXPECT_EQ(Get(kPlayerFile), SaveToJson(m.Data));
  }
  EXPECT_TRUE(problems.empty());
}

// Each unreadable file is kept aside byte for byte, named once in the log, and the game
// starts from the defaults; the next save writes a new file beside the kept one.
TEST_F(SaveFiles, UnreadableFileIsKeptAsideAndTheDefaultsUsed) {
  std::string whole = SaveToJson(FullPlayerRecord());
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"not JSON", "\x89PNG\r\n garbage"},
      {"wrong type", R"({"currGuanqia":"5"})"},
      {"empty", ""},
      {"not an object", "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& f : Files()) storage.remove(f);
    problems.clear();
    Put(kPlayerFile, c.text);
    BindSaveFiles(storage, clock, random);

    PlayerSave& d = PlayerDataManager::Instance().Data;
    EXPECT_EQ(d.currGuanqia, 1);
    EXPECT_TRUE(d.fuwuqiList.empty());
    std::string kept = std::string(kPlayerFile) + ".unreadable-20261223T101500";
    EXPECT_EQ(Files(), std::vector<std::string>{kept});
    EXPECT_EQ(Get(kept), c.text);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(Path(kept).string()), std::string::npos) << problems[0];

    ASSERT_TRUE(PlayerDataManager::Instance().SaveData());
    EXPECT_EQ(Get(kept), c.text);
    PlayerSave back;
    EXPECT_TRUE(SaveFromJson(Get(kPlayerFile), back));
  }
}

TEST_F(SaveFiles, SecondUnreadableFileInTheSameSecondDoesNotReplaceTheFirst) {
  Put(kPlayerFile, "first");
  BindSaveFiles(storage, clock, random);
  PlayerDataManager::Instance();
  Put(kPlayerFile, "second");
  BindSaveFiles(storage, clock, random);
  PlayerDataManager::Instance();
  Put(kYindaoFile, R"({"isClickShiyong":1})");
  YindaoDataManager::Instance();
  EXPECT_EQ(Files(), (std::vector<std::string>{"PlayerDataManger.Json.unreadable-20261223T101500",
                                               "PlayerDataManger.Json.unreadable-20261223T101500-2",
                                               "YindaoDataManager.Json.unreadable-20261223T101500"}));
  EXPECT_EQ(Get("PlayerDataManger.Json.unreadable-20261223T101500"), "first");
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[2].find("isClickShiyong"), std::string::npos) << "the line names what is wrong";
}

// Sets or clears the immutable flag of the data folder: the one way a test running as root
// can make a rename there fail. False where the file system or the rights do not allow it.
bool SetImmutable(const std::filesystem::path& folder, bool on) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

// If the unreadable file cannot be moved aside, it is still never saved over, even once the
// folder would take the write.
TEST_F(SaveFiles, UnreadableFileThatCannotBeMovedIsNeverSavedOver) {
  Put(kPlayerFile, "{broken");
  if (!SetImmutable(folder, true)) GTEST_SKIP() << "cannot make the folder immutable here";
  struct Clear {
    std::filesystem::path f;
    ~Clear() { SetImmutable(f, false); }  // so that the folder can be removed whatever fails
  } clear{folder};
  BindSaveFiles(storage, clock, random);
  PlayerDataManager::Instance();
  ASSERT_TRUE(SetImmutable(folder, false));
  EXPECT_FALSE(PlayerDataManager::Instance().SaveData());
  EXPECT_FALSE(PlayerDataManager::Instance().SaveData());
  EXPECT_EQ(Get(kPlayerFile), "{broken");
  EXPECT_EQ(Files(), std::vector<std::string>{kPlayerFile});
  ASSERT_EQ(problems.size(), 2u) << "one line at load, one at the first refused save";
  EXPECT_NE(problems[0].find("nor moved aside"), std::string::npos) << problems[0];
}

// A write that fails is logged once and the game goes on; the next save retries. (Tests run
// as root, where a read-only folder is still writable, so a folder in the save file's place
// makes the rename fail.)
TEST_F(SaveFiles, FailedWriteIsLoggedOnceAndRetried) {
  PlayerDataManager& m = PlayerDataManager::Instance();
  std::filesystem::path target = Path(kPlayerFile);
  std::filesystem::create_directory(target);
  for (int i = 0; i < 5; ++i) {
    m.Data.jinbi = 20 + i;
    EXPECT_FALSE(m.SaveData());
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(target.string()), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("Is a directory"), std::string::npos) << problems[0];

  std::filesystem::remove(target);
  EXPECT_TRUE(m.SaveData());
  PlayerSave back;
  ASSERT_TRUE(SaveFromJson(Get(kPlayerFile), back));
  EXPECT_EQ(back.jinbi, 24);
  EXPECT_EQ(Files(), std::vector<std::string>{kPlayerFile}) << "no temporary file is left behind";

  // A failure after a success is news again.
  std::filesystem::remove(target);
  std::filesystem::create_directory(target);
  EXPECT_FALSE(m.SaveData());
  EXPECT_EQ(problems.size(), 2u);
  // The bytes are those of the last good write, but that file is gone: it is written again.
  std::filesystem::remove(target);
  EXPECT_TRUE(m.SaveData());
  ASSERT_TRUE(SaveFromJson(Get(kPlayerFile), back));
  EXPECT_EQ(back.jinbi, 24);
}

// A full disk stops a write part-way. A file size limit below the record's size does the same
// to this process alone (the write fails with the rest unwritten) without filling a real disk.
TEST_F(SaveFiles, WriteCutShortByAFullDiskKeepsThePreviousFileWhole) {
  PlayerDataManager& m = PlayerDataManager::Instance();
  m.Data = FullPlayerRecord();
  ASSERT_TRUE(m.SaveData());
  const std::string previous = Get(kPlayerFile);
  ASSERT_GT(previous.size(), 64u);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);  // else the kernel ends the process
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  m.Data.jinbi += 1000;
  bool first = m.SaveData(), second = m.SaveData();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(Get(kPlayerFile), previous);
  EXPECT_EQ(Files(), std::vector<std::string>{kPlayerFile}) << "no temporary file is left behind";
  ASSERT_EQ(problems.size(), 1u) << "one line for the run of failures";
  EXPECT_NE(problems[0].find(Path(kPlayerFile).string()), std::string::npos) << problems[0];
}

TEST_F(SaveFiles, FolderThatCannotBeCreatedIsReported) {
  std::filesystem::path blocked = folder / "blocked";
  { std::ofstream(blocked) << "a file where the folder should be"; }
  engine::Storage inside(blocked / "data");
  BindSaveFiles(inside, clock, random);
  EXPECT_FALSE(PlayerDataManager::Instance().SaveData());
  EXPECT_FALSE(YindaoDataManager::Instance().SaveData());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("PlayerDataManger.Json"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("YindaoDataManager.Json"), std::string::npos) << problems[1];
}

// The way the app binds: the context's own data folder, clock and generator.
TEST(SaveFilesContext, BindsToTheContextFolderUntilTheGuardGoes) {
  std::filesystem::path folder = MakeTempSaveFolder();
  engine::ContextConfig config;
  config.data_folder = folder;
  config.start_date = engine::DateTime::from_parts(2026, 12, 23, 10, 15, 0);
  {
    engine::Context context(config);
    ScopedSaveFiles save(context);
    EXPECT_EQ(ReadWriteJson::filePath, folder.string() + "/");
    PlayerDataManager::Instance().Data.jinbi = 5;
    EXPECT_TRUE(PlayerDataManager::Instance().SaveData());
  }
  EXPECT_FALSE(ReadWriteJson::IsBound());
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "PlayerDataManger.Json"));
  std::filesystem::remove_all(folder);
}

// The game context is enough: no binding call, and a new context means a new folder.
TEST(SaveFilesContext, FollowTheGameContext) {
  std::filesystem::path first_folder;
  {
    TestWorld world;
    first_folder = world.data_folder();
    PlayerDataManager::Instance().Data.jinbi = 77;
    EXPECT_TRUE(PlayerDataManager::Instance().SaveData());
    EXPECT_EQ(ReadWriteJson::filePath, world.data_folder().string() + "/");
    EXPECT_TRUE(std::filesystem::is_regular_file(world.data_folder() / kPlayerFile));
  }
  TestWorld world;
  ASSERT_NE(world.data_folder(), first_folder);
  EXPECT_EQ(PlayerDataManager::Instance().Data.jinbi, 0) << "the record of the old context was kept";
  EXPECT_EQ(ReadWriteJson::filePath, world.data_folder().string() + "/");
}

TEST(SaveFilesUnbound, UseBeforeBindingSaysWhatToDo) {
  UnbindSaveFiles();
  try {
    PlayerDataManager::Instance();
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("BindSaveFiles"), std::string::npos) << e.what();
  }
}

TEST(SaveFilesText, ResourcePathTakesTheSuffix) {
  EXPECT_EQ(ReadWriteJson::GetTextFromResourceOrHotFix("Xml/文本表", "xml"), "Xml/文本表.xml");
  EXPECT_EQ(ReadWriteJson::GetTextFromResourceOrHotFix("Xml/文本表", ""), "Xml/文本表");
}

}  // namespace
