// ReadTextConfig: the text table of the current language, for every panel's labels.
//
// One instance lives for the whole process (`_instance`). The language at start-up is the
// player's saved choice when there is one, else the device language: a player who picked a
// language in the settings keeps it on the next launch. The save record belongs to the save
// subsystem, so the saved code comes in through the constructor and a new choice goes out
// through `saveLanguage`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mono.h"
#include "i18n/text_table.h"

class ReadTextConfig : public Mono {
 public:
  // The resource name; on disk it is this name with ".xml".
  static constexpr std::string_view kTablePath = "Xml/文本表";

  static inline ReadTextConfig* _instance = nullptr;

  // savedLanguage: the record's `savelanguage` (0: never chosen). saveLanguage: stores a
  // chosen code with the record and saves it.
  explicit ReadTextConfig(int savedLanguage = 0, std::function<void(int)> saveLanguage = {});

  std::vector<TextEntry> TextTableDic;
  std::string path;
  int SystemLanguage = 10;
  std::string City;  // the device's region, kept for whoever needs it

  void ReadTextConfigFile(std::string_view filename);
  void ReloadConfigFile();
  // A settings button: its type names the language (see LanguageForChoice).
  void ChangeLanguage(int type);
  std::string GetText(std::string_view type, std::string_view key) const;
  // Whether GetText would find a row (for checks that every label of a scene has its text).
  bool HasText(std::string_view type, std::string_view key) const;

 protected:
  void on_create() override;
  void on_destroy() override;

 private:
  int savedLanguage_;
  std::function<void(int)> saveLanguage_;
};
