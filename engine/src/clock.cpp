/*
 * Converts between calendar dates and a count of milliseconds since 0001-01-01, formats and parses
 * such times as text, and reads the system's local time. DateTime keeps the single number ms.
 * from_parts builds it through days_from_civil, and the date getters go back through
 * civil_from_days. No time zone is stored with a value.
 */
#include "engine/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 0001-01-01 of a civil date (Howard Hinnant's algorithm, shifted).
std::int64_t days_from_civil(int y, int m, int d) {
  // January and February count as months of the previous year, so the leap day falls at the end of
  // the shifted year. For 0001-01-01, y becomes 0, doy and doe are 306, and the result is 306 -
  // 719468 + 719162 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // 719162: 0001-01-01 .. 1970-01-01
}

struct Civil {
  int y, m, d;
};

Civil civil_from_days(std::int64_t days) {
  // Undoes the shift in days_from_civil, so the two must keep the same constants. Day 0 gives z =
  // 306, mp = 10 and d = 1, hence month 1 and year 0 + 1.
  std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int y = static_cast<int>(yoe) + static_cast<int>(era) * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {y + (m <= 2), m, d};
}

// C++ division truncates toward zero; this rounds down, so -1 ms belongs to day -1 rather than day
// 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::from_parts(int year, int month, int day, int hour, int minute, int second,
                              int millisecond) {
  return {days_from_civil(year, month, day) * kMsPerDay + hour * 3'600'000LL + minute * 60'000LL +
          second * 1000LL + millisecond};
}

int DateTime::year() const { return civil_from_days(floor_div(ms, kMsPerDay)).y; }
int DateTime::month() const { return civil_from_days(floor_div(ms, kMsPerDay)).m; }
int DateTime::day() const { return civil_from_days(floor_div(ms, kMsPerDay)).d; }
int DateTime::hour() const { return static_cast<int>((ms - floor_div(ms, kMsPerDay) * kMsPerDay) / 3'600'000); }
int DateTime::minute() const { return static_cast<int>((ms / 60'000) % 60); }
int DateTime::second() const { return static_cast<int>((ms / 1000) % 60); }
int DateTime::millisecond() const { return static_cast<int>(ms % 1000); }
// 0001-01-01 was a Monday.
int DateTime::day_of_week() const { return static_cast<int>((floor_div(ms, kMsPerDay) + 1) % 7); }

std::string format_date_time(DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year(), t.month(), t.day(), t.hour(),
                t.minute(), t.second());
  return buf;
}

std::optional<DateTime> parse_date_time(std::string_view text) {
  int y, mo, d, h, mi, s;
  char sep;
  // sscanf needs a terminating null, which a string_view does not promise.
  std::string copy(text);
  int n = std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &sep, &h, &mi, &s);
  if (n != 7 || (sep != ' ' && sep != 'T')) return std::nullopt;
  // %2d also accepts a sign, hence the checks below zero. Second 60 is accepted and carries into
  // the next minute, because from_parts merely adds.
  if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return std::nullopt;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
  return DateTime::from_parts(y, mo, d, h, mi, s);
}

DateTime SystemClock::now() const {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  // tm_year counts from 1900 and tm_mon from 0.
  return DateTime::from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec, ms);
}

}  // namespace engine
