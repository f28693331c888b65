#include <cmath>
#include <ctime>

#include "engine/clock/wall_clock.h"

namespace engine {

double WallClock::secondsSinceEpoch() const {
  static const std::int64_t epoch = LocalDateTime{1970, 1, 1, 0, 0, 0}.toSeconds();
  if (fixed_) {
    // Frame times summed in binary fractions drift off the decimal instants they stand for
    // (150 frames of 1/60 s fall just short of 2.5 s); a microsecond grid brings them back.
    const double elapsed = std::round(elapsed_ * 1e6) / 1e6;
    return static_cast<double>(fixed_->toSeconds() - epoch) + elapsed;
  }
  std::timespec ts{};
  std::timespec_get(&ts, TIME_UTC);
  const double fraction = static_cast<double>(ts.tv_nsec) * 1e-9;
  std::tm local{};
  if (localtime_r(&ts.tv_sec, &local) == nullptr) {
    return static_cast<double>(ts.tv_sec) + fraction;
  }
  const LocalDateTime at{local.tm_year + 1900, local.tm_mon + 1,
                         local.tm_mday,        local.tm_hour,
                         local.tm_min,         local.tm_sec > 59 ? 59 : local.tm_sec};
  return static_cast<double>(at.toSeconds() - epoch) + fraction;
}

}  // namespace engine
