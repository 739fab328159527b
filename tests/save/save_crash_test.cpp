// The process may die at any moment of a save (the game saves every second). A child saves
// a record that changes size as fast as it can and is killed at random moments; every time,
// the file left behind is a whole record, never older than the one found before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "save/player_data_manager.h"
#include "save/save_json.h"
#include "tests/save/full_record.h"
#include "tests/save/save_fixture.h"

namespace {

using SaveCrash = SaveFixture;

[[noreturn]] void SaveForever(engine::Storage& storage, engine::Clock& clock, engine::Random& random) {
  try {
    BindSaveFiles(storage, clock, random);
    PlayerDataManager& m = PlayerDataManager::Instance();
    for (;;) {
      ++m.Data.jilu;
      // Sizes that come and go, so that a cut file cannot pass for a whole one.
      m.Data.bingduList.assign(m.Data.jilu % 40, "TrackingVirus");
      m.SaveData();
    }
  } catch (...) {
  }
  _exit(3);
}

TEST_F(SaveCrash, KilledMidSaveLeavesAWholeFile) {
  PlayerDataManager::Instance().Data = FullPlayerRecord();
  PlayerDataManager::Instance().Data.jilu = 0;
  PlayerDataManager::Instance().Data.bingduList.clear();
  ASSERT_TRUE(PlayerDataManager::Instance().SaveData());

  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay_us(0, 20000);
  // Rounds go on until enough of them caught the child after it had saved at least once, so
  // that a slow, loaded machine still tests kills in the middle of the stream.
  // Each round without progress lets the next child live a little longer (a sanitizer build on
  // a busy machine may not finish its first save within the usual window).
  int last = 0, progressed = 0, round = 0, stalls = 0;
  for (; progressed < 30 && round < 300; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(storage, clock, random);
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + delay_us(rng) + 2000 * stalls));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

    auto text = storage.read_all("PlayerDataManger.Json");
    ASSERT_TRUE(text) << "round " << round << ": no save file";
    PlayerSave read;
    std::string error;
    ASSERT_TRUE(SaveFromJson(*text, read, &error)) << "round " << round << ": " << error;
    EXPECT_EQ(read.bingduList.size(), static_cast<std::size_t>(read.jilu % 40));
    ASSERT_GE(read.jilu, last) << "round " << round;
    if (read.jilu > last)
      ++progressed;
    else
      stalls = std::min(stalls + 1, 50);
    last = read.jilu;
  }
  EXPECT_GE(progressed, 30) << "in " << round << " rounds the children hardly saved; the test proved little";
  for (const auto& f : Files()) EXPECT_EQ(f.find("unreadable"), std::string::npos) << f;
}

}  // namespace
