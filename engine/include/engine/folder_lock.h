// One process at a time per data folder. Two copies saving into the same folder would each
// overwrite the other's progress; an advisory lock held for the life of the process keeps
// the second one out, and the kernel drops it on any exit, even a kill.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Result { Held, Busy, Failed };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Creates the folder if needed, then locks `file` inside it without waiting. `error` gets
  // the reason on Failed.
  Result acquire(const std::filesystem::path& folder, const std::string& file, std::string* error = nullptr);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
