#pragma once

#include <cstdint>
#include <optional>

#include "engine/clock/date_time.h"

namespace progress {

/// Weekday as the weekly check counts it: Monday 1 ... Sunday 7.
int dayNumber(const engine::LocalDateTime& at);

/// What the weekly check decides from the clock, the stamp and the Monday flag.
struct WeeklyDecision {
  bool renew = false;
  /// The value "mondaymark" is to get; unset: leave it as it is.
  std::optional<std::int32_t> mondaymark;
  /// Whole days between now and the stamp, when the rule measured them.
  std::optional<std::int64_t> wholeDays;
  /// The Monday rule writes the days it measured to the engine log; the other days' rule does not.
  bool logDays = false;
};

/// The weekly renewal rule: Monday renews once per "mondaymark", or when the stamp is a whole
/// day old; other days renew when the stamp's weekday comes later in the week than today's or
/// the stamp is 7 whole days old (in either direction).
WeeklyDecision decideWeekly(const engine::LocalDateTime& now, const engine::LocalDateTime& stamp,
                            std::int32_t mondaymark);

}  // namespace progress
