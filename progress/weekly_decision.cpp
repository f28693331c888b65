#include "progress/weekly_decision.h"

#include <cstdlib>

namespace progress {

int dayNumber(const engine::LocalDateTime& at) {
  const int weekday = at.dayOfWeek();
  return weekday == 0 ? 7 : weekday;
}

WeeklyDecision decideWeekly(const engine::LocalDateTime& now, const engine::LocalDateTime& stamp,
                            std::int32_t mondaymark) {
  WeeklyDecision out;
  // A clock moved back puts the stamp in the future; the span counts either way.
  const std::int64_t days = std::llabs(now.wholeDaysSince(stamp));
  if (dayNumber(now) == 1) {
    if (mondaymark == 0) {
      out.mondaymark = 1;
      out.renew = true;
      return out;
    }
    out.wholeDays = days;
    out.logDays = true;
    out.renew = days >= 1;
    return out;
  }
  out.mondaymark = 0;
  if (dayNumber(stamp) > dayNumber(now)) {
    out.renew = true;
    return out;
  }
  out.wholeDays = days;
  out.renew = days >= 7;
  return out;
}

}  // namespace progress
