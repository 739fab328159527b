// The local date and time. Nothing reads the wall clock except through a Clock, so that
// tests and headless runs inject it (`--date`) and advance it frame by frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local (naive) date-time with milliseconds; ordered, and subtracted in milliseconds.
struct DateTime {
  std::int64_t ms = 0;  // milliseconds since 0001-01-01 00:00:00, proleptic Gregorian

  static DateTime from_parts(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0, int millisecond = 0);
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int day_of_week() const;  // 0 = Sunday
  DateTime add_seconds(double seconds) const { return {ms + static_cast<std::int64_t>(seconds * 1000.0)}; }
  DateTime truncated_to_second() const { return {ms - ms % 1000}; }
  double seconds_since(DateTime earlier) const { return (ms - earlier.ms) / 1000.0; }
  auto operator<=>(const DateTime&) const = default;
};

// The one text form: "2026-12-23 10:15:00" (whole seconds). parse() also takes the ISO 'T'.
std::string format_date_time(DateTime t);
std::optional<DateTime> parse_date_time(std::string_view text);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  // Headless runs and tests move the clock by the frame time; a real clock ignores it.
  virtual void advance(double /*seconds*/) {}
  virtual bool is_manual() const { return false; }
};

class SystemClock final : public Clock {
 public:
  DateTime now() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start) : now_(start) {}
  DateTime now() const override { return now_; }
  void advance(double seconds) override { now_ = now_.add_seconds(seconds); }
  void set(DateTime t) { now_ = t; }
  bool is_manual() const override { return true; }

 private:
  DateTime now_;
};

}  // namespace engine
