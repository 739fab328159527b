// Language codes and the text table's columns.
//
// Codes are the platform's system-language numbers, because the save record keeps them
// (`savelanguage`) and the settings buttons are defined by them. The desktop has no such
// number, so the device language tag ("zh-CN", "pt_BR", "th") is mapped onto it here.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace SystemLanguageCode {
inline constexpr int Arabic = 1;
inline constexpr int Chinese = 6;
inline constexpr int English = 10;
inline constexpr int French = 14;
inline constexpr int Indonesian = 20;
inline constexpr int Italian = 21;
inline constexpr int Japanese = 22;
inline constexpr int Portuguese = 28;
inline constexpr int Spanish = 34;
inline constexpr int Thai = 36;
inline constexpr int Turkish = 37;
inline constexpr int Vietnamese = 39;
inline constexpr int ChineseSimplified = 40;
inline constexpr int ChineseTraditional = 41;
inline constexpr int Unknown = 42;
}  // namespace SystemLanguageCode

// The table's column attributes, spelled as the table spells them.
inline constexpr std::array<std::string_view, 10> kLanguageColumns = {
    "Chiese", "English", "Jap", "Arab", "Spanish", "Portugal", "Thai", "Vietnamese", "Indonesian", "Turkey"};

// The column a language code reads; every code the table has no column for reads "English".
std::string_view LanguageColumn(int code);

// "zh-CN", "zh_TW.UTF-8", "pt-BR", "th" -> the code; Unknown for a tag no code names.
int SystemLanguageFromTag(std::string_view tag);

// The settings' language buttons: button type -> code (unlisted types: English).
int LanguageForChoice(int type);
