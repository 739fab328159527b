// A sound effect by its VirusSoundType name, for callers that know only the name; an unknown
// name is refused with a warning, and a missing sound manager is simply silent.
#pragma once

#include <string_view>

void PlayVirusSound(std::string_view name, float volume);
