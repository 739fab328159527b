// The engine log. Messages are plain text; the sink is spdlog, kept out of this header
// so that logging does not drag heavy headers into every file. Tests can capture lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, std::string_view message);
inline void log_debug(std::string_view m) { log(LogLevel::Debug, m); }
inline void log_info(std::string_view m) { log(LogLevel::Info, m); }
inline void log_warning(std::string_view m) { log(LogLevel::Warning, m); }
inline void log_error(std::string_view m) { log(LogLevel::Error, m); }

// Every line also goes to the capture, if one is set (tests assert on log lines).
using LogCapture = std::function<void(LogLevel, std::string_view)>;
void set_log_capture(LogCapture capture);
// Quiet mode drops Debug and Info from the console (headless runs, tests).
void set_log_quiet(bool quiet);

// Sets a capture for the lifetime of the guard.
class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(LogCapture capture) { set_log_capture(std::move(capture)); }
  ~ScopedLogCapture() { set_log_capture(nullptr); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
};

}  // namespace engine
