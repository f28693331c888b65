#include "engine/clock/wall_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/events/log.h"

namespace engine {
namespace {

// Frame times summed in binary fractions land just below whole seconds (sixty times 1/60 is not
// exactly 1), so a whole second counts once the sum is within this margin of it.
constexpr double kWholeSecondMargin = 1e-6;

LocalDateTime systemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    log::error("wall clock: the system local time is unavailable; using UTC");
    return LocalDateTime::fromSeconds(LocalDateTime{1970, 1, 1, 0, 0, 0}.toSeconds() + now);
  }
  // tm_sec reaches 60 on a leap second, which no stored date-time may hold.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

}  // namespace

LocalDateTime WallClock::now() const {
  if (!fixed_) return systemNow();
  const auto whole = static_cast<std::int64_t>(std::floor(elapsed_ + kWholeSecondMargin));
  return fixed_->plusSeconds(whole);
}

void WallClock::setFixed(const LocalDateTime& at) {
  fixed_ = at;
  elapsed_ = 0;
}

void WallClock::useSystem() {
  fixed_.reset();
  elapsed_ = 0;
}

void WallClock::advance(double seconds) {
  // A fixed clock never runs backwards, whatever the caller hands in.
  if (fixed_ && std::isfinite(seconds) && seconds > 0) elapsed_ += seconds;
}

}  // namespace engine
