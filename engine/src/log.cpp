/*
 * Hands each message to an optional capture callback and then to a colored stderr logger. Both
 * hang off one process-wide state, which the setters change.
 */
#include "engine/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

#include "engine/app_name.h"

namespace engine {
namespace {

struct LogState {
  LogCapture capture;
  bool quiet = false;
  std::shared_ptr<spdlog::logger> logger;

  // The logger is made on first use and its level is fixed then: a later change of DEBUG has no
  // effect. An empty DEBUG counts as unset.
  spdlog::logger& get() {
    if (!logger) {
      logger = spdlog::stderr_color_st("engine");
      logger->set_pattern("[%l] %v");
      // Debug lines only when asked for: they would flood a player's terminal.
      const char* debug = app_env("DEBUG");
      logger->set_level(debug && *debug ? spdlog::level::debug : spdlog::level::info);
    }
    return *logger;
  }
};

LogState& state() {
  static LogState s;
  return s;
}

spdlog::level::level_enum to_spdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void log(LogLevel level, std::string_view message) {
  auto& s = state();
  // Before the quiet test, so a capture also receives the messages that quiet keeps off the
  // terminal.
  if (s.capture) s.capture(level, message);
  if (s.quiet && level < LogLevel::Warning) return;
  // Passed as an argument, not as the format, so braces in a message are printed as they are.
  s.get().log(to_spdlog(level), "{}", message);
}

void set_log_capture(LogCapture capture) { state().capture = std::move(capture); }
void set_log_quiet(bool quiet) { state().quiet = quiet; }

}  // namespace engine
