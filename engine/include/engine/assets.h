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
  explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}

  // The first folder among: the given one, beside the executable, the install prefix.
  static std::filesystem::path locate(const std::filesystem::path& given, const char* argv0);

  const std::filesystem::path& root() const { return root_; }
  // Null when the relative path is absent, empty, absolute or climbs out with "..".
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;
  std::optional<std::string> read_text(std::string_view relative) const;
  // Finds "Sounds/Hit" as "Sounds/Hit.wav" or ".ogg" etc.: the first existing extension.
  std::optional<std::filesystem::path> resolve_any(std::string_view relative_without_ext,
                                                   const std::vector<std::string>& extensions) const;
  std::vector<std::string> list(std::string_view relative_folder) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
