/*
 * Finds asset files by relative name across an ordered list of root folders. locate() turns the
 * candidate places into existing roots, and resolve() then searches them in order, so a file in an
 * earlier root hides one of the same name in a later root. Reading and extension lookup go through
 * resolve(), while list() merges the folders of all roots.
 */
#include "engine/assets.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/app_name.h"

namespace engine {
namespace fs = std::filesystem;

std::vector<fs::path> Assets::candidates(const fs::path& given, const char* argv0) {
  std::vector<fs::path> places;
  if (!given.empty()) places.push_back(given);
  std::error_code ec;
  // Works where /proc exists; elsewhere the error leads to argv[0]. An executable /opt/x/bin/game
  // gives /opt/x/bin/assets and /opt/x/share/ plus the application name.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    places.push_back(exe.parent_path() / "assets");
    places.push_back(exe.parent_path().parent_path() / "share" / app_name());
  }
  return places;
}

std::vector<fs::path> Assets::locate(const fs::path& given, const char* argv0) {
  std::vector<fs::path> roots;
  std::error_code ec;
  // Canonical paths make two spellings of one folder compare equal, so each root is kept once, at
  // its earliest place.
  for (const fs::path& p : candidates(given, argv0))
    if (fs::is_directory(p, ec) &&
        std::find(roots.begin(), roots.end(), fs::weakly_canonical(p, ec)) == roots.end())
      roots.push_back(fs::weakly_canonical(p, ec));
  return roots;
}

std::optional<fs::path> Assets::resolve(std::string_view relative) const {
  fs::path rel(relative);
  // Joining an absolute path to a root would replace the root, so it is refused, as is any ".."
  // part.
  if (relative.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  for (const auto& root : roots_) {
    fs::path p = root / rel;
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> Assets::read_text(std::string_view relative) const {
  auto path = resolve(relative);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<fs::path> Assets::resolve_any(std::string_view relative_without_ext,
                                            const std::vector<std::string>& extensions) const {
  // The name as given wins, then the extensions in their order; each is tried in every root before
  // the next.
  if (auto exact = resolve(relative_without_ext)) return exact;
  for (const auto& ext : extensions)
    if (auto p = resolve(std::string(relative_without_ext) + ext)) return p;
  return std::nullopt;
}

std::vector<std::string> Assets::list(std::string_view relative_folder) const {
  // The set sorts the names and drops those repeated across roots.
  std::set<std::string> names;
  fs::path rel(relative_folder);
  for (const auto& part : rel)
    if (part == "..") return {};
  std::error_code ec;
  for (const auto& root : roots_) {
    fs::path dir = root / rel;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace engine
