// A fresh data folder, a manual clock at 2026-12-23 10:15:00 and a seeded generator, bound
// to the save files; warnings and errors logged meanwhile are collected in `problems`.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/storage.h"
#include "save/save_binding.h"

inline std::filesystem::path MakeTempSaveFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "splitfire-save-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + pattern);
  return pattern;
}

class SaveFixture : public ::testing::Test {
 protected:
  SaveFixture()
      : folder(MakeTempSaveFolder()),
        storage(folder),
        clock(engine::DateTime::from_parts(2026, 12, 23, 10, 15, 0)),
        random(7),
        capture_([this](engine::LogLevel level, std::string_view line) {
          if (level >= engine::LogLevel::Warning) problems.emplace_back(line);
        }) {
    BindSaveFiles(storage, clock, random);
  }
  ~SaveFixture() override {
    UnbindSaveFiles();
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder, ec);
  }

  std::filesystem::path Path(const std::string& file) const { return folder / file; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Put(const std::string& file, const std::string& text) { ASSERT_TRUE(storage.write_all(file, text)); }
  std::string Get(const std::string& file) const { return storage.read_all(file).value_or("<no file>"); }

  std::filesystem::path folder;
  engine::Storage storage;
  engine::ManualClock clock;
  engine::Random random;
  std::vector<std::string> problems;

 private:
  engine::ScopedLogCapture capture_;
};
