/*
 * Turns the XML text table into a flat list of entries for one language and searches that list.
 * Parsing checks the document and its root before adding rows, and reports trouble as a string
 * instead of throwing.
 */
#include "i18n/text_table.h"

#include <algorithm>
#include <pugixml.hpp>
#include <string>

namespace {

// pugixml reports a byte offset; people look for lines.
int LineAt(std::string_view text, std::ptrdiff_t offset) {
  offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

}  // namespace

std::optional<std::string> ParseTextTable(std::string_view xml, std::string_view column,
                                          std::vector<TextEntry>& out) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return "line " + std::to_string(LineAt(xml, parsed.offset)) + ": " + parsed.description();
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "root")
    return "the document element is <" + std::string(root.name()) + ">, expected <root>";

  // pugixml wants a null-terminated name, which a string_view does not promise.
  const std::string column_name(column);
  for (const pugi::xml_node row : root.children()) {
    if (row.type() != pugi::node_element) continue;
    // A missing attribute yields an empty string in pugixml, so incomplete rows are still added.
    out.push_back({row.attribute("Type").value(), row.attribute("KEY").value(),
                   row.attribute(column_name.c_str()).value()});
  }
  return std::nullopt;
}

const TextEntry* FindText(const std::vector<TextEntry>& table, std::string_view type, std::string_view key) {
  // Linear search in document order, so the first of several duplicate rows wins. The pointer is
  // valid only until the table changes.
  for (const auto& entry : table)
    if (entry.Type == type && entry.KEY == key) return &entry;
  return nullptr;
}

std::string MissingText(std::string_view type, std::string_view key) {
  std::string text = "错误文本:";
  text.append(type).append(":").append(key);
  return text;
}
