/*
 * Checks when a start of the game counts as a new week and what the renewal writes. The tests
 * prepare the preferences and fix the clock before build(), because the check runs in the first
 * frame after it. A renewal clears the best, sets "Canunlocknext" to 1, moves the stamp to now and
 * calls the game manager; otherwise a readable stamp stays as it was. Results are read from the
 * preferences, the recorded calls and the log lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progress/player_record.h"
#include "progress/weekly_decision.h"
#include "tests/lives/lives_fixture.h"

namespace lives_test {
namespace {

using engine::LocalDateTime;

struct WeeklyCase {
  const char* name;
  std::optional<LocalDateTime> stamp;  ///< "lasttime" before the start; none: first run
  int mondaymark;                      ///< "mondaymark" before the start
  LocalDateTime now;
  // Saturday to Tuesday renews after less than three days, because the day number falls from 6 to
  // 2. With equal day numbers seven whole days are needed: Tuesday 10:00 to the next Tuesday
  // 09:59:59 does not renew, one second later does. A stamp two weeks ahead renews too.
  bool renews;
  // A Monday start leaves it nonzero, so a second start that day does not renew again. A start on
  // another day clears it: Monday's 1 is 0 after the Sunday start.
  int mondaymarkAfter;
};

// 2024-05-13 is a Monday.
const WeeklyCase kWeeklyCases[] = {
    {"FirstRunOnAWednesday", std::nullopt, 0, may2024(15, 10), false, 0},
    {"FirstRunOnAMonday", std::nullopt, 0, may2024(13, 9), true, 1},
    {"SecondStartOnTheSameMonday", may2024(13, 9), 1, may2024(13, 21), false, 1},
    // A damaged mark is still "not 0": the week renewed this morning stays renewed.
    {"SecondStartOnTheSameMondayWithAnOddMark", may2024(13, 9), 5, may2024(13, 21), false, 5},
    {"NextMondayWithNoRunBetween", may2024(13, 9), 1, may2024(20, 8), true, 1},
    {"NextMondayAfterARunOnAnotherDay", may2024(13, 9), 0, may2024(20, 8), true, 1},
    {"SaturdayStampTuesdayStart", may2024(18, 12), 0, may2024(21, 9), true, 0},
    {"MondayStampSundayOfTheSameWeek", may2024(13, 9), 1, may2024(19, 23), false, 0},
    {"TuesdayPlusSevenDaysAtTheSameHour", may2024(14, 10), 0, may2024(21, 10), true, 0},
    {"TuesdayPlusSevenDaysAtAnEarlierHour", may2024(14, 10), 0, may2024(21, 9, 59, 59), false, 0},
    {"StampTwoWeeksInTheFuture", may2024(29, 10), 0, may2024(15, 10), true, 0},
    {"StampADayInTheFutureOnAMarkedMonday", may2024(14, 10), 1, may2024(13, 9), true, 1},
};

class WeeklyCheck : public LivesFixture, public ::testing::WithParamInterface<WeeklyCase> {};

TEST_P(WeeklyCheck, RenewsTheBestOnlyWhenANewWeekBegan) {
  const WeeklyCase& c = GetParam();
  prefs().setInt("Best", 57);
  prefs().setInt("mondaymark", c.mondaymark);
  if (c.stamp) prefs().setString("lasttime", c.stamp->toString());
  setClock(c.now);
  build();
  frames(1);

  // A first run has no stamp to read, so now is expected in its place.
  const std::string stampText = (c.stamp ? *c.stamp : c.now).toString();
  EXPECT_EQ(prefs().getInt("mondaymark", -1), c.mondaymarkAfter);
  EXPECT_EQ(lives().lastTime, stampText) << "the in-memory stamp is the one read at this start";
  if (c.renews) {
    EXPECT_EQ(prefs().getInt("Best", -1), 0);
    EXPECT_EQ(prefs().getInt("Canunlocknext", -1), 1);
    EXPECT_EQ(prefs().getString("lasttime", ""), c.now.toString());
    EXPECT_EQ(journal, std::vector<std::string>{"GameManager.resetBestscore"});
  } else {
    EXPECT_EQ(prefs().getInt("Best", -1), 57);
    EXPECT_FALSE(prefs().hasKey("Canunlocknext"));
    // An ordinary start does not move the stamp, so the seven days keep running from the same
    // moment however often the game is started.
    EXPECT_EQ(prefs().getString("lasttime", ""), stampText);
    EXPECT_TRUE(journal.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, WeeklyCheck, ::testing::ValuesIn(kWeeklyCases),
                         [](const auto& p) { return std::string(p.param.name); });

using WeeklyCheckLog = LivesFixture;

TEST_F(WeeklyCheckLog, WritesTheDayNumbersAndOnMondaysTheWholeDays) {
  // Sunday counts 7; a Monday with the mark set also logs the days it measured.
  prefs().setString("lasttime", may2024(12, 18).toString());
  prefs().setInt("mondaymark", 1);
  setClock(may2024(13, 9));
  build();
  frames(1);
  // Today's number, the stamp's number, then the whole days between them: Sunday 18:00 to Monday
  // 09:00 is 15 hours, which is 0 days.
  EXPECT_EQ(logs("info"), (std::vector<std::string>{"1", "7", "0"}));
}

TEST_F(WeeklyCheckLog, OtherDaysLogOnlyTheDayNumbers) {
  prefs().setString("lasttime", may2024(14, 8).toString());
  setClock(may2024(19, 9));
  build();
  frames(1);
  // The 19th is a Sunday and the stamp's 14th a Tuesday.
  EXPECT_EQ(logs("info"), (std::vector<std::string>{"7", "2"}));
}

TEST_F(WeeklyCheckLog, RenewalWithoutAGameControllerStillWritesTheRecord) {
  prefs().setInt("Best", 80);
  // With neither a stamp nor a mark stored, a Monday start renews.
  setClock(may2024(13, 9));
  build({.gameManager = false});
  frames(1);
  EXPECT_EQ(prefs().getInt("Best", -1), 0);
  EXPECT_EQ(prefs().getInt("Canunlocknext", -1), 1);
  EXPECT_EQ(prefs().getString("lasttime", ""), may2024(13, 9).toString());
}

TEST_F(WeeklyCheckLog, OwnedSkinsSelectionAndVideoCountSurviveARenewal) {
  progress::writeBuy(prefs(), 3, 1);
  prefs().setInt("player", 3);
  prefs().setInt("videoadviewcount", 12);
  setClock(may2024(13, 9));
  build();
  frames(1);
  // Without proof that a renewal ran, the unchanged values below would show nothing.
  ASSERT_EQ(prefs().getInt("Canunlocknext", -1), 1);
  EXPECT_EQ(progress::readBuy(prefs(), 3), 1);
  EXPECT_EQ(prefs().getInt("player", -1), 3);
  EXPECT_EQ(prefs().getInt("videoadviewcount", -1), 12);
}

// A stamp that is no date-time keeps the best score, is replaced by now, and is logged.
struct UnreadableStamp {
  const char* name;
  void (*store)(engine::PreferenceStore&);
};

const UnreadableStamp kUnreadable[] = {
    {"Garbage", [](engine::PreferenceStore& p) { p.setString("lasttime", "next tuesday"); }},
    {"ImpossibleDate",
     [](engine::PreferenceStore& p) { p.setString("lasttime", "2024-02-30 10:00:00"); }},
    {"Empty", [](engine::PreferenceStore& p) { p.setString("lasttime", ""); }},
    {"AnInteger", [](engine::PreferenceStore& p) { p.setInt("lasttime", 20240513); }},
};

class UnreadableWeeklyStamp : public LivesFixture,
                              public ::testing::WithParamInterface<UnreadableStamp> {};

TEST_P(UnreadableWeeklyStamp, KeepsTheBestAndRestartsTheStampFromNow) {
  prefs().setInt("Best", 57);
  GetParam().store(prefs());
  setClock(may2024(13, 9));  // a Monday with the mark clear would otherwise renew
  build();
  frames(1);
  EXPECT_EQ(prefs().getInt("Best", -1), 57);
  EXPECT_FALSE(prefs().hasKey("Canunlocknext"));
  // The mark stays unset, which lets the second start below renew on the same Monday although the
  // repaired stamp is 0 days old.
  EXPECT_FALSE(prefs().hasKey("mondaymark"));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(prefs().getString("lasttime", ""), may2024(13, 9).toString());
  EXPECT_EQ(lives().lastTime, may2024(13, 9).toString());
  ASSERT_EQ(logs("warning").size(), 1u);
  EXPECT_NE(logs("warning")[0].find("lasttime"), std::string::npos);

  // The next start on the same Monday reads the repaired stamp and renews as a Monday does.
  build();
  // The preferences and the fixed clock carry over from the first start; build() only loads the
  // scene again.
  frames(1);
  EXPECT_EQ(prefs().getInt("Best", -1), 0);
  EXPECT_EQ(prefs().getInt("mondaymark", -1), 1);
}

INSTANTIATE_TEST_SUITE_P(Stamps, UnreadableWeeklyStamp, ::testing::ValuesIn(kUnreadable),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DayNumber, RunsFromMondayOneToSundaySeven) {
  for (int day = 13; day <= 19; ++day) {
    // The 13th gives 13 - 12 = 1 and the 19th gives 7.
    EXPECT_EQ(progress::dayNumber(may2024(day, 12)), day - 12) << "2024-05-" << day;
  }
}

}  // namespace
}  // namespace lives_test
