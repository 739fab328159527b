#include "engine/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "web_platform.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool write_fd(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void set_error(std::string* error, const fs::path& path, int err) {
  if (error) *error = path.string() + ": " + std::strerror(err);
}

}  // namespace

fs::path Storage::default_folder(std::string_view app) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / app;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / app;
  return fs::current_path() / app;
}

Storage::Storage(fs::path folder) : folder_(std::move(folder)) {}

// Only plain file names: a name can never reach outside the data folder.
fs::path Storage::path_of(std::string_view file) const { return folder_ / fs::path(file).filename(); }

bool Storage::exists(std::string_view file) const {
  std::error_code ec;
  return fs::is_regular_file(path_of(file), ec);
}

bool Storage::remove(std::string_view file) {
  std::error_code ec;
  bool removed = fs::remove(path_of(file), ec);
  if (removed) detail::web_persist_storage();
  return removed;
}

std::optional<std::string> Storage::read_all(std::string_view file) const {
  std::ifstream in(path_of(file), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool Storage::ensure_folder(std::string* error) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec && !fs::is_directory(folder_)) {
    if (error) *error = folder_.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool Storage::write_all(std::string_view file, std::string_view data, std::string* error) {
  if (!ensure_folder(error)) return false;
  fs::path path = path_of(file);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    set_error(error, path, errno);
    return false;
  }
  bool ok = write_fd(fd, data);
  int err = errno;
  ::close(fd);
  if (!ok) set_error(error, path, err);
  if (ok) detail::web_persist_storage();
  return ok;
}

namespace {

// Opens the file that will replace `path`. Where the system can, the file has no name until it
// is whole (O_TMPFILE), so a process killed while writing leaves nothing behind; elsewhere it is
// named at once. `named` tells which.
int open_replacement(const fs::path& path, const fs::path& temp, bool& named) {
#ifdef O_TMPFILE
  int fd = ::open(path.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) {
    named = false;
    return fd;
  }
#endif
  named = true;
  return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Gives an unnamed replacement its temporary name (the rename then publishes it).
bool name_replacement(int fd, const fs::path& temp) {
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  ::unlink(temp.c_str());
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Temporary files of earlier writes of this file that a killed process left behind.
void remove_stale_replacements(const fs::path& path) {
  std::error_code ec;
  const std::string prefix = path.filename().string() + ".tmp-";
  for (const auto& entry : fs::directory_iterator(path.parent_path(), ec))
    if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), ec);
}

}  // namespace

bool Storage::write_atomic(std::string_view file, std::string_view data, std::string* error) {
  if (!ensure_folder(error)) return false;
  fs::path path = path_of(file);
  fs::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid());
  remove_stale_replacements(path);
  bool named = false;
  int fd = open_replacement(path, temp, named);
  if (fd < 0) {
    set_error(error, path, errno);
    return false;
  }
  // The data reaches the disk before the rename publishes it, so even a power cut leaves the
  // old file or the new one whole. The folder itself is not flushed: a rename lost to a power
  // cut leaves the previous save, which is whole too, and skipping it halves the cost.
  if (!write_fd(fd, data) || ::fdatasync(fd) != 0 || (!named && !name_replacement(fd, temp))) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    set_error(error, path, err);
    return false;
  }
  // Named only from the link to the rename: a kill can leave it there (POSIX has no way to
  // put an unnamed file over an existing name), whole; the next write removes it.
  bool renamed = ::rename(temp.c_str(), path.c_str()) == 0;
  int err = errno;
  ::close(fd);
  if (!renamed) {
    ::unlink(temp.c_str());
    set_error(error, path, err);
    return false;
  }
  detail::web_persist_storage();
  return true;
}

std::string Storage::move_aside(std::string_view file, std::string_view suffix) {
  fs::path from = path_of(file);
  std::string name = from.filename().string() + std::string(suffix);
  fs::path to = folder_ / name;
  for (int n = 2; fs::exists(to); ++n) to = folder_ / (name + "-" + std::to_string(n));
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return {};
  detail::web_persist_storage();
  return to.filename().string();
}

}  // namespace engine
