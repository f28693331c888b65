#pragma once

#include <optional>

#include "engine/clock/date_time.h"

namespace engine {

/// The app's wall clock for local date-times. Normally the system's local time; tests and the
/// runner fix it, after which it advances only with the app's unscaled frame time.
class WallClock {
 public:
  LocalDateTime now() const;
  /// Seconds from 1970-01-01 00:00:00 to the local date-time now, fraction included (the local
  /// reading as it stands, no time-zone conversion).
  double secondsSinceEpoch() const;
  void setFixed(const LocalDateTime& at);
  void useSystem();
  bool fixed() const { return fixed_.has_value(); }
  /// Called by the app once per frame with the unscaled frame time.
  void advance(double seconds);

 private:
  std::optional<LocalDateTime> fixed_;
  double elapsed_ = 0;
};

}  // namespace engine
