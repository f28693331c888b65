#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local date and time to the second, without time zone (proleptic Gregorian calendar).
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  /// 0 Sunday, 1 Monday, ... 6 Saturday.
  int dayOfWeek() const;
  /// Seconds since 0001-01-01 00:00:00.
  std::int64_t toSeconds() const;
  static LocalDateTime fromSeconds(std::int64_t seconds);
  /// Whole days from `earlier` to this instant, truncated toward zero (negative when earlier
  /// lies in the future).
  std::int64_t wholeDaysSince(const LocalDateTime& earlier) const;
  LocalDateTime plusSeconds(std::int64_t seconds) const {
    return fromSeconds(toSeconds() + seconds);
  }
  bool valid() const;

  /// "YYYY-MM-DD HH:MM:SS": fixed and locale-independent.
  std::string toString() const;
  /// Strict reader of toString's form; nullopt for anything else (including impossible dates).
  static std::optional<LocalDateTime> parse(std::string_view text);

  auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace engine
