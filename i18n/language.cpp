/*
 * Translates between three ways of naming a language: device tags, numeric system codes and column
 * names of the text table. A tag is cut into lower-case subtags and looked up by its first one,
 * except for Chinese, where later subtags choose the script. The resulting code, or one picked by
 * a settings button, is then turned into a column. Lookups that find nothing end in a fixed
 * fallback instead of an error.
 */
#include "i18n/language.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

struct CodeColumn {
  int code;
  std::string_view column;
};

// The three Chinese codes share one column, so they read the same text. Codes without a row, such
// as French (14), fall through to English.
constexpr CodeColumn kColumns[] = {
    {SystemLanguageCode::Arabic, "Arab"},
    {SystemLanguageCode::Chinese, "Chiese"},
    {SystemLanguageCode::ChineseSimplified, "Chiese"},
    {SystemLanguageCode::ChineseTraditional, "Chiese"},
    {SystemLanguageCode::Indonesian, "Indonesian"},
    {SystemLanguageCode::Japanese, "Jap"},
    {SystemLanguageCode::Portuguese, "Portugal"},
    {SystemLanguageCode::Spanish, "Spanish"},
    {SystemLanguageCode::Thai, "Thai"},
    {SystemLanguageCode::Turkish, "Turkey"},
    {SystemLanguageCode::Vietnamese, "Vietnamese"},
};

// ISO 639 language subtags -> system-language numbers. Old synonyms ("in", "iw") still come
// from some systems; the Serbo-Croatian number covers its modern successors.
struct TagCode {
  // Must be lower case, since it is compared exactly with the output of Subtags.
  std::string_view tag;
  int code;
};

constexpr TagCode kTags[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15},
    {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21},
    {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26}, {"nn", 26}, {"no", 26}, {"pl", 27},
    {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31}, {"hr", 31}, {"sr", 31}, {"bs", 31}, {"sk", 32},
    {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};

// The position is the button type, so reordering changes what the buttons select: type 8 gives
// ChineseTraditional. Repeated entries are separate buttons with the same result.
constexpr int kChoices[] = {
    SystemLanguageCode::English,    SystemLanguageCode::Turkish,    SystemLanguageCode::Arabic,
    SystemLanguageCode::Portuguese, SystemLanguageCode::Spanish,    SystemLanguageCode::French,
    SystemLanguageCode::Portuguese, SystemLanguageCode::Spanish,    SystemLanguageCode::ChineseTraditional,
    SystemLanguageCode::Italian,    SystemLanguageCode::Indonesian, SystemLanguageCode::Thai,
};

// Lower-cased subtags of a locale or language tag, without encoding or modifier.
std::vector<std::string> Subtags(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  // Starts with one empty part, so parts[0] exists even for an empty tag. "zh_TW.UTF-8" loses its
  // encoding above and becomes "zh", "tw".
  std::vector<std::string> parts(1);
  for (char ch : tag) {
    if (ch == '-' || ch == '_') {
      parts.emplace_back();
    } else {
      // The cast matters because tolower is undefined for negative char values.
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  return parts;
}

int ChineseVariant(const std::vector<std::string>& parts) {
  // Skips the language itself and lets the first known subtag decide: "zh-Hans-HK" is simplified,
  // because "hans" comes before "hk". A bare "zh" stays plain Chinese.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguageCode::ChineseTraditional;
    if (p == "hans" || p == "cn" || p == "sg" || p == "my") return SystemLanguageCode::ChineseSimplified;
  }
  return SystemLanguageCode::Chinese;
}

}  // namespace

std::string_view LanguageColumn(int code) {
  for (const auto& row : kColumns)
    if (row.code == code) return row.column;
  return "English";
}

int SystemLanguageFromTag(std::string_view tag) {
  const auto parts = Subtags(tag);
  // Has to come before the table search, whose "zh" row would give 6 whatever the script or
  // region.
  if (parts[0] == "zh") return ChineseVariant(parts);
  for (const auto& row : kTags)
    if (row.tag == parts[0]) return row.code;
  return SystemLanguageCode::Unknown;
}

int LanguageForChoice(int type) {
  if (type < 0 || type >= static_cast<int>(std::size(kChoices))) return SystemLanguageCode::English;
  return kChoices[type];
}
