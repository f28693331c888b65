/*
 * Checks the timer that gives back one life every 600 seconds, by moving a fixed clock around a
 * stored time stamp. The timer call both returns the seconds left and grants a life once the
 * interval is over, so the order of calls within a test matters. Each test looks at the manager's
 * fields as well as the stored preferences, because the two must agree after a change and storage
 * must stay untouched without one.
 */
#include <gtest/gtest.h>

#include "tests/lives/lives_fixture.h"

namespace lives_test {
namespace {

// A Wednesday start whose stamp is the same morning: no renewal, the stamp stays.
const engine::LocalDateTime kStamp = may2024(15, 8);

class LivesCounter : public LivesFixture {
 protected:
  void SetUp() override {
    LivesFixture::SetUp();
    prefs().setString("lasttime", kStamp.toString());
    setClock(may2024(15, 9));
    build();
    frames(1);
    // Makes sure that start-up kept the stamp, since every offset below is counted from it.
    ASSERT_EQ(lives().lastTime, kStamp.toString());
  }
  // Negative values put the clock before the stamp.
  void at(int secondsAfterStamp) { setClock(kStamp.plusSeconds(secondsAfterStamp)); }
};

TEST_F(LivesCounter, CountsDownSixHundredSecondsFromTheStampWithFractions) {
  lives().life = 2;
  at(599);
  EXPECT_FLOAT_EQ(lives().checktime(), 1.0f);
  frames(30);  // half a second of wall clock
  EXPECT_NEAR(lives().checktime(), 0.5f, 1e-3f);
  EXPECT_EQ(lives().life, 2);
  // Counting down writes nothing; the key appears only once a life is granted or spent.
  EXPECT_FALSE(prefs().hasKey("life"));
  EXPECT_EQ(prefs().getString("lasttime", ""), kStamp.toString());
}

TEST_F(LivesCounter, GrantsOneLifePerCallAndRestartsTheInterval) {
  lives().life = 2;
  at(3 * 3600);  // a long pause still grants only one life
  // This call grants the life and moves the stamp to now, which is why the same call further down
  // returns a full 600 and grants nothing.
  EXPECT_LE(lives().checktime(), 0.0f);
  EXPECT_EQ(lives().life, 3);
  EXPECT_EQ(prefs().getInt("life", -1), 3);
  const std::string now = kStamp.plusSeconds(3 * 3600).toString();
  EXPECT_EQ(lives().lastTime, now);
  EXPECT_EQ(prefs().getString("lasttime", ""), now);
  EXPECT_FLOAT_EQ(lives().checktime(), 600.0f);
  EXPECT_EQ(lives().life, 3);
}

TEST_F(LivesCounter, NeverGrantsAboveTheMaximum) {
  lives().life = 6;
  // Exactly 600 seconds is already enough for a grant, but with 6 lives the count stays where it
  // is.
  at(600);
  EXPECT_FLOAT_EQ(lives().checktime(), 0.0f);
  EXPECT_EQ(lives().life, 6);
  EXPECT_EQ(prefs().getInt("life", -1), 6);
}

TEST_F(LivesCounter, AStampInTheFutureCountsByTheDistance) {
  at(-599);
  // The distance is 599 seconds in either direction, so 600 - 599 leaves 1.
  EXPECT_FLOAT_EQ(lives().checktime(), 1.0f);
}

TEST_F(LivesCounter, SpendingALifeRestartsTheTimer) {
  lives().life = 2;
  at(100);
  EXPECT_EQ(lives().removelife(), 1);
  EXPECT_EQ(lives().life, 1);
  EXPECT_EQ(prefs().getInt("life", -1), 1);
  EXPECT_EQ(prefs().getString("lasttime", ""), kStamp.plusSeconds(100).toString());
  EXPECT_FLOAT_EQ(lives().checktime(), 600.0f);
}

TEST_F(LivesCounter, WithNoLivesLeftSpendingOpensTheRetryOfferAndTouchesNothing) {
  lives().life = 0;
  at(100);
  EXPECT_EQ(lives().removelife(), -1);
  EXPECT_EQ(lives().life, 0);
  EXPECT_FALSE(prefs().hasKey("life"));
  EXPECT_EQ(prefs().getString("lasttime", ""), kStamp.toString());
  EXPECT_TRUE(retryPanel().activeSelf());
  // Longer than the panel's slide of 0.6 s, so it has reached its shown position.
  seconds(1);
  EXPECT_EQ(offset(retryPanel(), lives().addlifeSlide()), progress::LifeManager::kShownOffset);
}

TEST_F(LivesCounter, AnUnreadableTimerStampRestartsTheInterval) {
  lives().lastTime = "garbage";
  at(1000);
  // The bad stamp is replaced by the current time, 1000 s after the original. At 1599 s another
  // 599 have passed, which leaves 1.
  EXPECT_FLOAT_EQ(lives().checktime(), 600.0f);
  EXPECT_EQ(lives().lastTime, kStamp.plusSeconds(1000).toString());
  EXPECT_EQ(logs("warning").size(), 1u);
  at(1599);
  EXPECT_FLOAT_EQ(lives().checktime(), 1.0f);
}

}  // namespace
}  // namespace lives_test
