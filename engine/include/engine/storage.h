// The application's private data folder: whole-file reads and writes, and an atomic write
// (temporary file, flush, rename) so that a reader never finds half a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Storage {
 public:
  // `$XDG_DATA_HOME/<app>`, else `~/.local/share/<app>`.
  static std::filesystem::path default_folder(std::string_view app);

  explicit Storage(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path path_of(std::string_view file) const;

  bool exists(std::string_view file) const;
  bool remove(std::string_view file);
  std::optional<std::string> read_all(std::string_view file) const;
  // Plain write, in place. Returns false and fills `error` on failure.
  bool write_all(std::string_view file, std::string_view data, std::string* error = nullptr);
  // Temporary file beside the target, flushed to disk, then renamed over it: at every
  // moment the target is either the old whole file or the new whole file.
  bool write_atomic(std::string_view file, std::string_view data, std::string* error = nullptr);
  // Renames a file aside; returns the new name (empty on failure).
  std::string move_aside(std::string_view file, std::string_view suffix);

 private:
  bool ensure_folder(std::string* error);
  std::filesystem::path folder_;
};

}  // namespace engine
