// What the game cannot run without, checked before anything is built: a game without its
// assets folder or its font would run on with blank labels and leave the player guessing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace splitfire {

// The text table every screen reads its labels from, relative to an assets folder.
inline constexpr const char* kTextTableFile = "Xml/文本表.xml";

// Empty when the game can start; else one line naming what is missing and where it was looked
// for. `given`: the --assets folder (empty when none); `looked_in`: every place searched;
// `roots`: those of them that exist; `font`: the font file the text will be drawn with.
std::string MissingResources(const std::filesystem::path& given,
                             const std::vector<std::filesystem::path>& looked_in,
                             const std::vector<std::filesystem::path>& roots,
                             const std::filesystem::path& font);

}  // namespace splitfire
