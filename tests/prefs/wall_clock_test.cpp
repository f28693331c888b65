#include "engine/clock/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

using engine::LocalDateTime;

TEST(WallClock, FixedClockAdvancesByWholeSecondsOfFrameTime) {
  engine::WallClock clock;
  const LocalDateTime start{2026, 3, 1, 23, 59, 58};
  clock.setFixed(start);
  EXPECT_TRUE(clock.fixed());
  EXPECT_EQ(clock.now(), start);

  for (int i = 0; i < 59; ++i) clock.advance(1.0 / 60.0);
  EXPECT_EQ(clock.now(), start) << "less than a second has passed";
  clock.advance(1.0 / 60.0);
  EXPECT_EQ(clock.now(), start.plusSeconds(1)) << "sixty frames make one second";
  for (int i = 0; i < 60; ++i) clock.advance(1.0f / 60.0f);  // as the app hands it in
  EXPECT_EQ(clock.now(), (LocalDateTime{2026, 3, 2, 0, 0, 0}));

  // Nonsense frame times never move the clock backwards or poison it.
  clock.advance(-5.0);
  clock.advance(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(clock.now(), (LocalDateTime{2026, 3, 2, 0, 0, 0}));

  // Fixing it again starts counting afresh.
  clock.setFixed(start);
  EXPECT_EQ(clock.now(), start);
}

TEST(WallClock, SystemClockGivesTheLocalTime) {
  // A zone eight hours east of UTC without daylight saving, written as a POSIX rule so that no
  // time zone database is needed; local time must differ from UTC by exactly that.
  const char* oldTz = std::getenv("TZ");
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "CST-8", 1);
  tzset();

  engine::WallClock clock;
  clock.setFixed({2000, 1, 1, 0, 0, 0});
  clock.useSystem();
  EXPECT_FALSE(clock.fixed());
  const std::int64_t unixEpoch = LocalDateTime{1970, 1, 1, 0, 0, 0}.toSeconds();
  const std::int64_t before = unixEpoch + std::time(nullptr) + 8 * 3600;
  const LocalDateTime now = clock.now();
  const std::int64_t after = unixEpoch + std::time(nullptr) + 8 * 3600;
  EXPECT_TRUE(now.valid());
  EXPECT_LE(before, now.toSeconds());
  EXPECT_LE(now.toSeconds(), after);

  if (oldTz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
