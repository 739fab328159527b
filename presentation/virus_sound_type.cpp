/*
 * Converts sound types to names and clip paths, and names back to types, all through one table
 * indexed by the enum's value.
 */
#include "presentation/virus_sound_type.h"

std::string_view VirusSoundName(VirusSoundType type) {
  const auto i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(kVirusSoundNames.size())) return {};
  return kVirusSoundNames[static_cast<std::size_t>(i)];
}

std::string VirusSoundClip(VirusSoundType type) {
  const auto name = VirusSoundName(type);
  return name.empty() ? std::string() : "Sounds/" + std::string(name);
}

std::optional<VirusSoundType> VirusSoundTypeFromName(std::string_view name) {
  // Exact, case-sensitive match; an unknown name, the empty one included, gives nullopt.
  for (std::size_t i = 0; i < kVirusSoundNames.size(); ++i)
    if (kVirusSoundNames[i] == name) return static_cast<VirusSoundType>(i);
  return std::nullopt;
}
