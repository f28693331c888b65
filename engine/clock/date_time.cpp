#include "engine/clock/date_time.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

constexpr bool isLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr int daysInMonth(std::int64_t y, int m) {
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

// Days counted from 0000-03-01 in 400-year eras, so that the leap day falls at the end of each
// counted year and floor division handles the years before the era start as well.
constexpr std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

constexpr std::int64_t kEpochDays = daysFromCivil(1, 1, 1);

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

constexpr Civil civilFromDays(std::int64_t days) {
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Reads exactly `width` decimal digits; no sign, no spaces.
bool readDigits(std::string_view text, std::size_t at, std::size_t width, int& out) {
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

int LocalDateTime::dayOfWeek() const {
  // 0001-01-01 was a Monday in the proleptic Gregorian calendar.
  const std::int64_t days = daysFromCivil(year, month, day) - kEpochDays;
  return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

std::int64_t LocalDateTime::toSeconds() const {
  const std::int64_t days = daysFromCivil(year, month, day) - kEpochDays;
  return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::fromSeconds(std::int64_t seconds) {
  const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  const std::int64_t inDay = seconds - days * kSecondsPerDay;
  const Civil c = civilFromDays(days + kEpochDays);
  LocalDateTime t;
  t.year = static_cast<int>(c.year);
  t.month = c.month;
  t.day = c.day;
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay / 60 % 60);
  t.second = static_cast<int>(inDay % 60);
  return t;
}

std::int64_t LocalDateTime::wholeDaysSince(const LocalDateTime& earlier) const {
  // Integer division truncates toward zero, which is the rule for both directions.
  return (toSeconds() - earlier.toSeconds()) / kSecondsPerDay;
}

bool LocalDateTime::valid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > daysInMonth(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string LocalDateTime::toString() const {
  // Fixed digits, not the locale's date format: the stored text must read back after the user
  // changes the locale.
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                hour, minute, second);
  return buffer.data();
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS"
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  LocalDateTime t;
  if (!readDigits(text, 0, 4, t.year) || !readDigits(text, 5, 2, t.month) ||
      !readDigits(text, 8, 2, t.day) || !readDigits(text, 11, 2, t.hour) ||
      !readDigits(text, 14, 2, t.minute) || !readDigits(text, 17, 2, t.second)) {
    return std::nullopt;
  }
  if (!t.valid()) return std::nullopt;
  return t;
}

}  // namespace engine
