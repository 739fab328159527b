// The multi-language text table: one row per (Type, KEY), one attribute per language column.
// Only one column is kept in memory; a language change reads the document again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextEntry {
  std::string Type;
  std::string KEY;
  std::string text;  // of the column that was read
};

// Parses the table and appends one entry per row, in document order, with the text of
// `column` (empty where a row lacks it). Returns the reason when the document is unusable
// (not XML, or its document element is not `root`); `out` is left untouched then.
std::optional<std::string> ParseTextTable(std::string_view xml, std::string_view column,
                                          std::vector<TextEntry>& out);

// The first entry with exactly this Type and KEY, or null.
const TextEntry* FindText(const std::vector<TextEntry>& table, std::string_view type, std::string_view key);

// What a label shows when the table has no such text: the gap is visible, not blank.
std::string MissingText(std::string_view type, std::string_view key);
