/*
 * Shows and hides the settings window and switches the language of the labels in the scene.
 * Opening the window and choosing a language both run ShowMarks, which asks the text table for its
 * current language, so the marks follow the table rather than the button last pressed.
 */
#include "ui/shezhi_manager.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "i18n/language.h"
#include "i18n/read_text_config.h"
#include "ui/ui_base.h"
#include "ui/ui_kit.h"

bool IsCurrentLanguage(int type, int systemLanguage) {
  const int code = LanguageForChoice(type);
  if (code == systemLanguage) return true;
  // Two different codes still match when both use the Chinese text column, so one button can stand
  // for several codes.
  return LanguageColumn(code) == "Chiese" && LanguageColumn(systemLanguage) == "Chiese";
}

void ShezhiManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

bool ShezhiManager::IsOpen() const { return window && window->active_self(); }

void ShezhiManager::open() {
  if (!window) return;
  ui_kit::PlayClick();
  window->set_active(true);
  if (backdrop) backdrop->set_active(true);
  ShowMarks();
  if (engine::UiGroup* g = group) {
    // The tween starts from the alpha it reads, so 0 must be set first; real time keeps the 0.3 s
    // fade independent of the time scale.
    g->alpha = 0;
    context().tweens().to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1, 0.3f).set_real_time();
  }
}

void ShezhiManager::close() {
  ui_kit::PlayClick();
  if (window) window->set_active(false);
  if (backdrop) backdrop->set_active(false);
}

void ShezhiManager::chooseLanguage(int type) {
  ui_kit::PlayClick();
  ReadTextConfig* table = ReadTextConfig::_instance;
  if (!table) return;
  table->ChangeLanguage(type);
  ++languageChoices;
  for (engine::GameObject* root : context().scene().roots()) SetI18nTexts(*root);
  ShowMarks();
}

void ShezhiManager::ShowMarks() {
  const ReadTextConfig* table = ReadTextConfig::_instance;
  for (std::size_t i = 0; i < languageMarks.size() && i < languageTypes.size(); ++i)
    languageMarks[i]->set_active(table && IsCurrentLanguage(languageTypes[i], table->SystemLanguage));
}
