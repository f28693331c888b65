#include "engine/clock/date_time.h"

#include <gtest/gtest.h>

namespace {

using engine::LocalDateTime;

// Weekdays and second counts checked against an independent calendar implementation.
TEST(LocalDateTime, KnownDatesGiveTheirWeekdayAndSeconds) {
  struct Case {
    LocalDateTime at;
    int weekday;
    std::int64_t seconds;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, 1, 0},
      {{1582, 10, 15, 0, 0, 0}, 5, 49916304000},
      {{1900, 3, 1, 0, 0, 0}, 4, 59931705600},
      {{1970, 1, 1, 0, 0, 0}, 4, 62135596800},
      {{2000, 2, 29, 0, 0, 0}, 2, 63087379200},
      {{2024, 2, 29, 0, 0, 0}, 4, 63844761600},
      {{2026, 1, 5, 0, 0, 0}, 1, 63903168000},
      {{2026, 3, 7, 9, 5, 3}, 6, 63908471103},
      {{9999, 12, 31, 0, 0, 0}, 5, 315537811200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.toString());
    EXPECT_EQ(c.at.dayOfWeek(), c.weekday);
    EXPECT_EQ(c.at.toSeconds(), c.seconds);
    EXPECT_EQ(LocalDateTime::fromSeconds(c.seconds), c.at);
  }
}

TEST(LocalDateTime, LeapDaysFollowTheGregorianRule) {
  struct Case {
    int year;
    bool leap;
  };
  for (const Case c : {Case{2000, true}, Case{2024, true}, Case{2400, true}, Case{1900, false},
                       Case{2023, false}, Case{2100, false}}) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ((LocalDateTime{c.year, 2, 29, 0, 0, 0}.valid()), c.leap);
    // The day after 28 February is the 29th only in a leap year.
    const LocalDateTime next = LocalDateTime{c.year, 2, 28, 12, 0, 0}.plusSeconds(86400);
    EXPECT_EQ(next, (LocalDateTime{c.year, c.leap ? 2 : 3, c.leap ? 29 : 1, 12, 0, 0}));
  }
}

TEST(LocalDateTime, SecondsRoundTripAcrossTheWholeRange) {
  const std::int64_t last = LocalDateTime{9999, 12, 31, 23, 59, 59}.toSeconds();
  // A stride coprime to a day, so every time of day and calendar position gets visited.
  for (std::int64_t s = 0; s <= last; s += 86400LL * 17 + 3607) {
    const LocalDateTime t = LocalDateTime::fromSeconds(s);
    ASSERT_TRUE(t.valid()) << s;
    ASSERT_EQ(t.toSeconds(), s) << t.toString();
  }
  EXPECT_EQ(LocalDateTime::fromSeconds(last), (LocalDateTime{9999, 12, 31, 23, 59, 59}));
}

TEST(LocalDateTime, WholeDaysSinceTruncatesTowardZero) {
  const LocalDateTime base{2026, 3, 2, 12, 0, 0};
  struct Case {
    std::int64_t offsetSeconds;  // of the later instant from `base`
    std::int64_t days;
  };
  const Case cases[] = {
      {0, 0},  {86399, 0},  {86400, 1},   {86400 * 7 - 1, 6},   {86400 * 7, 7},
      {-1, 0}, {-86399, 0}, {-86400, -1}, {-86400 * 3 / 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetSeconds);
    EXPECT_EQ(base.plusSeconds(c.offsetSeconds).wholeDaysSince(base), c.days);
  }
  // Across a leap day and a year end.
  EXPECT_EQ((LocalDateTime{2024, 3, 1, 0, 0, 0}.wholeDaysSince({2024, 2, 28, 0, 0, 0})), 2);
  EXPECT_EQ((LocalDateTime{2027, 1, 1, 0, 0, 0}.wholeDaysSince({2026, 12, 31, 23, 59, 59})), 0);
}

TEST(LocalDateTime, TextRoundTripsToTheSecond) {
  EXPECT_EQ((LocalDateTime{2026, 3, 7, 9, 5, 3}.toString()), "2026-03-07 09:05:03");
  EXPECT_EQ((LocalDateTime{1, 1, 1, 0, 0, 0}.toString()), "0001-01-01 00:00:00");
  for (const LocalDateTime& t :
       {LocalDateTime{2024, 2, 29, 23, 59, 59}, LocalDateTime{1999, 12, 31, 0, 0, 1},
        LocalDateTime{9999, 12, 31, 23, 59, 59}}) {
    const auto back = LocalDateTime::parse(t.toString());
    ASSERT_TRUE(back.has_value()) << t.toString();
    EXPECT_EQ(*back, t);
  }
}

TEST(LocalDateTime, ParseRejectsAnythingButTheExactForm) {
  for (const char* text : {
           "",
           "2026-02-30 10:00:00",   // no such day
           "2025-02-29 10:00:00",   // not a leap year
           "2026-13-01 00:00:00",   // no such month
           "2026-00-10 00:00:00",   // nor month zero
           "0000-01-01 00:00:00",   // before the calendar's first year
           "2026-01-01 25:00:00",   // no such hour
           "2026-01-01 24:00:00",   // midnight is 00:00:00 of the next day
           "2026-01-01 00:60:00",   // no such minute
           "2026-01-01 00:00:60",   // nor leap second
           "2026-1-01 00:00:00",    // digits missing
           "2026-01-01T00:00:00",   // other separators
           "2026/01/01 00:00:00",   // likewise
           "2026-01-01 00:00:00 ",  // trailing text
           " 2026-01-01 00:00:00",  // leading text
           "+026-01-01 00:00:00",   // signs are not digits
           "2026-01-01 0a:00:00",   // nor letters
           "2026/1/5 9:05:03",      // a locale's short form
       }) {
    EXPECT_FALSE(LocalDateTime::parse(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
