/*
 * Turns the command line into Options or an exit status. CLI11 writes most values straight into
 * the fields and calls the small checkers here on the raw text first. The two screenshot values
 * that need splitting land in locals and are converted after the parse. Their errors are thrown as
 * CLI11's own type, so bad input of either sort leaves through the same catch.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/clock.h"

namespace splitfire {

namespace {

// As CLI11 expects of a check, an empty result means accepted and other text is the error message.
std::string positive_whole_number(const std::string& text) {
  // At most 18 digits, so stoull cannot overflow and throw. Signs and spaces fail the digit test,
  // while "0" and "000" pass it and are refused by the comparison with zero.
  bool digits = !text.empty() && text.size() < 19 &&
                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return (digits && std::stoull(text) > 0) ? std::string{} : "'" + text + "' is not a positive whole number";
}

std::string whole_number(const std::string& text) {
  // One digit more than above is allowed: even nineteen nines fit in 64 unsigned bits. Zero is
  // accepted here.
  bool digits = !text.empty() && text.size() < 20 &&
                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::string{} : "'" + text + "' is not a whole number";
}

std::string positive_seconds(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it can't use, so the end must be the end of the text:
  // "10s" is refused. It also reads "inf" and "nan", which isfinite turns away.
  bool number = !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
  return (number && value > 0 && value <= 1e7)
             ? std::string{}
             : "'" + text + "' is not a number of seconds above 0 (at most 1e7)";
}

}  // namespace

ParseResult parse_options(int argc, char** argv) {
  CLI::App app{"splitfire: a portrait arcade shooter", "splitfire"};
  Options o;
  std::string size;
  std::vector<std::string> every;

  app.set_version_flag("--version", std::string("splitfire ") + SPLITFIRE_VERSION);
  app.add_flag("--headless", o.headless, "Run without a window or sound device, 1/60 s per frame");
  app.add_option("--frames", o.frames, "Stop after N frames (headless default: 600)")
      ->check(positive_whole_number, "N");
  app.add_option("--seed", o.seed, "Seed of the gameplay random generator")->check(whole_number, "N");
  app.add_option("--data-dir", o.data_dir, "Private data folder (save files)");
  app.add_option("--assets", o.assets, "Folder of the packaged resources");
  app.add_option("--lang", o.lang, "Language code, e.g. zh-CN or en-US (default: from the locale)");
  app.add_option("--date", o.date, "Start of the game's clock, YYYY-MM-DDTHH:MM:SS")
      ->check([](const std::string& text) {
        return engine::parse_date_time(text) ? std::string{}
                                             : "not a date-time of the form YYYY-MM-DDTHH:MM:SS";
      });
  app.add_flag("--summary", o.summary, "Print one JSON line when the run ends");
  app.add_flag("--demo", o.demo, "Run the engine's demo scene instead of the game");
  app.add_option("--showcase", o.showcase,
                 "Draw a sheet instead of the game: kinds (every virus kind and the boss) or weapons")
      ->check(CLI::IsMember({"kinds", "weapons"}));
  app.add_option("--screenshot", o.screenshot, "Write the last frame as PNG to PATH");
  app.add_option("--screenshot-size", size, "Screenshot size WxH (default 1080x1920)");
  app.add_option("--screenshot-every", every, "Write every N-th frame as numbered PNGs into DIR")
      ->expected(2)
      ->type_name("N DIR");

  app.add_option("--record", o.record, "Write every input event of the run to FILE");
  app.add_option("--replay", o.replay, "Feed the input events of FILE through the input path")
      ->check(CLI::ExistingFile);

  app.add_flag("--autoplay", o.autoplay, "The player bot plays (headless or in the window)");
  app.add_option("--levels", o.levels, "End the run after N levels cleared")
      ->check(positive_whole_number, "N");
  app.add_option("--seconds", o.seconds, "End the run after S seconds of game time")
      ->check(positive_seconds, "S");

  try {
    app.parse(argc, argv);
    if (o.showcase == "weapons") o.demo = true;  // drawn with the engine alone, as the demo is
    // Runs only when the option was given, so the default width and height survive otherwise.
    if (!size.empty() &&
        (std::sscanf(size.c_str(), "%dx%d", &o.screenshot_width, &o.screenshot_height) != 2 ||
         o.screenshot_width < 16 || o.screenshot_height < 16 || o.screenshot_width > 8192 ||
         o.screenshot_height > 8192))
      throw CLI::ValidationError("--screenshot-size", "'" + size + "' is not WxH (16..8192 each)");
    if (!every.empty()) {
      try {
        o.screenshot_every = std::stoi(every[0]);
      } catch (...) {
        // stoi throws on text that doesn't start with a number and on values beyond int. Zero
        // sends both to the same message as a count that isn't positive.
        o.screenshot_every = 0;
      }
      if (o.screenshot_every <= 0)
        throw CLI::ValidationError("--screenshot-every", "'" + every[0] + "' is not a positive frame count");
      // expected(2) makes the list hold the count and the folder together, so the second entry
      // exists whenever the first does.
      o.screenshot_dir = every[1];
    }
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version as exceptions too, with exit code 0. app.exit prints
    // their text, and the run ends without counting as an error.
    if (e.get_exit_code() == 0) {
      app.exit(e);
      return {std::nullopt, 0};
    }
    std::cerr << "splitfire: " << e.what() << "\n" << app.help();
    return {std::nullopt, 2};
  }
  // The default seed is 1, so the value alone can't tell "--seed 1" from no option at all.
  // ReplayOptions needs the difference to decide whether the recorded seed applies.
  o.seed_given = app.count("--seed") > 0;
  return {o, 0};
}

}  // namespace splitfire
