/*
 * Turns a sound's name into its type and plays it; the name is checked first, so a bad one is
 * logged even without a manager.
 */
#include "presentation/presentation_hooks.h"

#include <string>

#include "engine/log.h"
#include "presentation/virus_sound_mrg.h"

void PlayVirusSound(std::string_view name, float volume) {
  const auto type = VirusSoundTypeFromName(name);
  if (!type) {
    engine::log_warning("presentation: no sound effect named '" + std::string(name) + "'");
    return;
  }
  if (VirusSoundMrg::instance) VirusSoundMrg::instance->PlaySound(*type, volume);
}
