// The command line of the splitfire binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace splitfire {

struct Options {
  bool headless = false;
  std::uint64_t frames = 0;  // 0: no frame limit (headless falls back to kDefaultHeadlessFrames)
  std::uint64_t seed = 1;
  bool seed_given = false;
  std::string data_dir;
  std::string assets;
  std::string lang;
  std::string date;  // YYYY-MM-DDTHH:MM:SS, start of the injectable clock
  bool summary = false;
  bool demo = false;     // the engine's demo scene instead of the game
  std::string showcase;  // a sheet instead of the game: "kinds" or "weapons"
  std::string screenshot;
  int screenshot_width = 1080, screenshot_height = 1920;
  int screenshot_every = 0;
  std::string screenshot_dir;
  std::string record;     // write every input event of the run to this file
  std::string replay;     // feed this file's events through the input path
  bool autoplay = false;  // the player bot plays
  int levels = 0;         // end the run after this many levels cleared (0: no limit)
  double seconds = 0;     // end the run after this much game time (0: no limit)
};

inline constexpr std::uint64_t kDefaultHeadlessFrames = 600;
// A headless run with --levels and no --frames gives up after this much game time per level
// (a stuck run ends instead of spinning).
inline constexpr std::uint64_t kMaxFramesPerLevel = 60 * 60 * 15;

// Either options to run with, or an exit status (0 after --help/--version, 2 on a bad
// option, with one line naming it and then the usage on stderr).
struct ParseResult {
  std::optional<Options> options;
  int exit_code = 0;
};

ParseResult parse_options(int argc, char** argv);

}  // namespace splitfire
