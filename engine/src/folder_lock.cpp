/*
 * Holds an exclusive lock on a file in a folder for as long as the object lives. acquire opens the
 * file and tries flock without waiting; the descriptor in fd_ then carries the lock, and closing
 * it lets go. Moving hands the descriptor over and leaves -1 behind.
 */
#include "engine/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::Result FolderLock::acquire(const std::filesystem::path& folder, const std::string& file,
                                       std::string* error) {
  std::error_code ec;
  // A failure here is not reported separately; the open below then fails and supplies the message.
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path path = folder / file;
  // O_CLOEXEC: a child process must not carry the lock past our own exit.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = path.string() + ": " + std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::Busy;
    if (error) *error = path.string() + ": " + std::strerror(err);
    return Result::Failed;
  }
  // The old lock is given up once the new one is held, so a failed attempt keeps it. Acquiring the
  // same file again returns Busy, since flock treats separate opens as rivals.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Held;
}

}  // namespace engine
