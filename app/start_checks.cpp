/*
 * Turns the outcome of the asset and font search into one message, or an empty string when nothing
 * is missing. The checks run from the folder the player named to the font file, and the first that
 * fails returns, so a later check can count on the earlier ones: the table is looked for only once
 * there is at least one root.
 */
#include "app/start_checks.h"

#include <fstream>
#include <system_error>

namespace splitfire {
namespace {

std::string joined(const std::vector<std::filesystem::path>& paths) {
  std::string text;
  for (const auto& p : paths) text += (text.empty() ? "" : ", ") + p.string();
  return text.empty() ? "nowhere" : text;
}

// Reads one byte instead of only opening the file, so an empty file counts as unreadable too.
bool readable(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  char c;
  return static_cast<bool>(in.read(&c, 1));
}

}  // namespace

std::string MissingResources(const std::filesystem::path& given,
                             const std::vector<std::filesystem::path>& looked_in,
                             const std::vector<std::filesystem::path>& roots,
                             const std::filesystem::path& font) {
  std::error_code ec;
  if (!given.empty() && !std::filesystem::is_directory(given, ec))
    return "the assets folder '" + given.string() + "' given with --assets does not exist";
  if (roots.empty())
    return "no assets folder found (looked in " + joined(looked_in) + "); give one with --assets DIR";
  // One root holding the table is enough; the others may lack it.
  bool table = false;
  for (const auto& root : roots) table = table || readable(root / kTextTableFile);
  if (!table)
    return std::string("the text table ") + kTextTableFile + " is missing or unreadable in " + joined(roots);
  if (font.empty())
    return "no font found (looked for WenQuanYi Micro Hei; install fonts-wqy-microhei or set SPLITFIRE_FONT)";
  if (!readable(font))
    return "the font '" + font.string() +
           "' is missing or unreadable (install fonts-wqy-microhei or set SPLITFIRE_FONT)";
  return {};
}

}  // namespace splitfire
