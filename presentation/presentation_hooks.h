// Points the replaceable calls of the spawner and the ship (the ship's sounds, the boss
// fanfare) at the presentation services. Each call reaches its
// service when it is made, so a missing service is simply silent. A new game context puts
// the no-ops back: hook after setting the context.
#pragma once

#include <string_view>

void HookPresentationStandIns();

// A sound effect by its VirusSoundType name (callers that know only the name); an unknown
// name is refused with a warning.
void PlayVirusSound(std::string_view name, float volume);
