/*
 * Loads the text table for one language and answers label lookups from memory. Start-up and a
 * language change both set SystemLanguage first and then read the file, because the read takes its
 * column from that field. A failed read is logged, and lookups then return the visible
 * missing-text string.
 */
#include "i18n/read_text_config.h"

#include <fstream>
#include <sstream>

#include "engine/context.h"
#include "engine/log.h"
#include "i18n/language.h"

ReadTextConfig::ReadTextConfig(int savedLanguage, std::function<void(int)> saveLanguage)
    : savedLanguage_(savedLanguage), saveLanguage_(std::move(saveLanguage)) {}

void ReadTextConfig::on_create() {
  Mono::on_create();
  _instance = this;
  const std::string& device = context().language();
  SystemLanguage = savedLanguage_ != 0 ? savedLanguage_ : SystemLanguageFromTag(device);
  City = context().region();
  path = std::string(kTablePath);
  ReadTextConfigFile(path);
}

void ReadTextConfig::on_destroy() {
  Mono::on_destroy();
  // Clears the pointer only if it is still this object, so destroying an older instance does not
  // unhook a newer one.
  if (_instance == this) _instance = nullptr;
}

void ReadTextConfig::ReadTextConfigFile(std::string_view filename) {
  // Cleared before anything can fail, so a failed load leaves no rows of the previous language. It
  // is also needed because ParseTextTable appends.
  TextTableDic.clear();
  const auto file = context().assets().resolve_any(filename, {".xml"});
  if (!file) {
    engine::log_error("text table: resource \"" + std::string(filename) + "\" not found (no " +
                      std::string(filename) + ".xml in the assets)");
    return;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    engine::log_error("text table: cannot open " + file->string());
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (auto error = ParseTextTable(text.str(), LanguageColumn(SystemLanguage), TextTableDic))
    engine::log_error("text table " + file->string() + ": " + *error);
}

void ReadTextConfig::ReloadConfigFile() { ReadTextConfigFile(path); }

void ReadTextConfig::ChangeLanguage(int type) {
  SystemLanguage = LanguageForChoice(type);
  // The resolved language code goes out, not the button type, and it does so even if the reload
  // below fails.
  if (saveLanguage_) saveLanguage_(SystemLanguage);
  ReloadConfigFile();
}

std::string ReadTextConfig::GetText(std::string_view type, std::string_view key) const {
  if (const TextEntry* entry = FindText(TextTableDic, type, key)) return entry->text;
  return MissingText(type, key);
}

bool ReadTextConfig::HasText(std::string_view type, std::string_view key) const {
  return FindText(TextTableDic, type, key) != nullptr;
}
