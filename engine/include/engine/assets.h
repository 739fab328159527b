// Packaged resources: the game's assets folder (next to the binary, in the install prefix,
// or given on the command line). Paths are relative and use '/'; nothing escapes the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
 public:
  Assets() = default;
  // Searched in order: authored assets first, then generated ones (e.g. built sounds).
  explicit Assets(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

  // The folders to search: the given one (if any), `assets/` beside the executable, the
  // install prefix's `share/<app name>`; only those that exist.
  static std::vector<std::filesystem::path> locate(const std::filesystem::path& given, const char* argv0);
  // Every folder `locate` looks at, existing or not (for a message that says where).
  static std::vector<std::filesystem::path> candidates(const std::filesystem::path& given, const char* argv0);

  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  void add_root(std::filesystem::path root) { roots_.push_back(std::move(root)); }
  // Null when the relative path is absent, empty, absolute or climbs out with "..".
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;
  std::optional<std::string> read_text(std::string_view relative) const;
  // Finds "Sounds/Hit" as "Sounds/Hit.wav" or ".ogg" etc.: the first existing extension.
  std::optional<std::filesystem::path> resolve_any(std::string_view relative_without_ext,
                                                   const std::vector<std::string>& extensions) const;
  // File names (sorted, no duplicates) in that folder across all roots.
  std::vector<std::string> list(std::string_view relative_folder) const;

 private:
  std::vector<std::filesystem::path> roots_;
};

}  // namespace engine
