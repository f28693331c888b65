// The game controller: level timer and its label, the time-out decision, baskets, combos,
// the weekly best, the choice of the next shooting position and the level start.
#include <gtest/gtest.h>

#include <set>

#include "engine/app/app.h"
#include "engine/prefs/preference_store.h"
#include "game/labels.h"
#include "tests/game/game_fixture.h"

namespace {

using game_test::GameFixture;
using GameMgrTest = GameFixture;

// The number is rounded to whole seconds and never turned into minutes: 59.5 becomes 60 and reads
// 00:60, and 125 reads 01:25. At least four digits are shown, and 12345 puts three before the
// colon. Negative values read 00:00.
TEST(TimeLabelTest, ShowsRoundedSecondsWithAColonBeforeTheLastTwoDigits) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {-3, "00:00"},  {0, "00:00"},       {0.49f, "00:00"},  {0.5f, "00:01"},
      {45, "00:45"},  {59.5f, "00:60"},   {60, "00:60"},     {100, "01:00"},
      {125, "01:25"}, {9999.4f, "99:99"}, {12345, "123:45"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::formatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(GameMgrTest, TimeRemainingStoresNoNegativeValueAndRebuildsTheLabel) {
  build();
  frames(1);
  // -3 is stored as 0 and also shows as 00:00.
  for (float v : {-3.0f, 100.0f, 59.5f}) {
    gm().setTimeRemaining(v);
    EXPECT_EQ(gm().TimeRemaining(), v > 0 ? v : 0);
    EXPECT_EQ(gm().timeLabel->text(), game::formatTime(v));
    // Setting the time restarts the wait for the next rebuild, so a full second passes before the
    // label changes again.
    EXPECT_EQ(gm()._timeUpdateElapsedTime, 0.0f);
  }
}

TEST_F(GameMgrTest, FirstFrameSetsTheClockAndWritesLevelTargetTimeAndBest) {
  // Both values are set before the scene exists: the first frame has to read the saved best and
  // replace the half-speed scale.
  app().prefs().setInt("Best", 12);
  app().setTimeScale(0.5f);
  build();
  frames(1);
  EXPECT_EQ(app().time().timeScale(), 1.0f);
  EXPECT_EQ(app().time().targetFrameRate(), 60);
  EXPECT_EQ(gm().levelLabel->text(), "关卡:1");
  EXPECT_EQ(gm().targetLabel->text(), "本关目标:10");
  EXPECT_EQ(gm().timeLabel->text(), "00:45");
  EXPECT_EQ(gm().best, 12);
  EXPECT_EQ(gm().bestLabel->text(), "本周最高:12");
  EXPECT_TRUE(texts("scoreLabel").empty()) << "the score label keeps its scene text";
}

TEST_F(GameMgrTest, TheTimeLabelIsRebuiltOncePerSecondOfGameTime) {
  build();
  frames(1);
  gm().setTimeRemaining(2.6f);
  // Thirty frames are half a second. The 2.1 s left would read 00:02, but the label keeps the
  // 00:03 made from 2.6.
  frames(30);
  EXPECT_NEAR(gm().TimeRemaining(), 2.1f, 1e-4f);
  EXPECT_EQ(gm().timeLabel->text(), "00:03")
      << "half a second on, the label still shows its last rebuild";

  // Drops the earlier label texts, so the write below is the first event counted.
  events_.entries.clear();
  gm().setTimeRemaining(30);
  // A rebuild may take 60 or 61 frames, as summed frame times can fall just short of a second. 305
  // frames hold five rebuilds at either pace and never a sixth.
  frames(5 * 61);
  std::vector<std::int64_t> at;
  for (const auto& e : events_.entries) {
    if (e.kind == "text" && e.fields["obj"] == "timeLabel") at.push_back(e.frame);
  }
  ASSERT_EQ(at.size(), 6u) << "the write and one rebuild per second";
  for (std::size_t i = 1; i < at.size(); ++i) {
    EXPECT_GE(at[i] - at[i - 1], 60) << "rebuild " << i;
    EXPECT_LE(at[i] - at[i - 1], 61) << "rebuild " << i;
  }
  // Index 0 is the 00:30 written by the call itself.
  EXPECT_EQ(texts("timeLabel")[1], "00:29");
}

TEST_F(GameMgrTest, TimeOutDecidesBetweenBonusShotContinueAndGameOver) {
  const struct {
    int score;
    bool canreborn;
    const char* flow;
  } cases[] = {
      {10, true, "bonus"},  // equal to the target counts as reached
      {11, false, "bonus"},
      {9, true, "continue"},
      {9, false, "gameover"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flow);
    events_.entries.clear();
    build({.targetscore = {10}, .targettime = {1}});
    // Set before the timer runs, so that the time-out finds exactly this score and flag.
    gm().score = c.score;
    gm().canreborn = c.canreborn;
    seconds(1.1);
    EXPECT_TRUE(gm().istimeout);
    EXPECT_EQ(gm().timeLabel->text(), "00:00");
    EXPECT_EQ(sounds("bounsSound"), std::string(c.flow) == "bonus" ? 1 : 0);
    EXPECT_EQ(lives().asked, std::string(c.flow) == "continue"
                                 ? std::vector<std::string>{"continue"}
                                 : std::vector<std::string>{});
    EXPECT_EQ(sounds("gameoverSound"), std::string(c.flow) == "gameover" ? 1 : 0);
    // Holds for each of the three flows.
    EXPECT_TRUE(gm().hidefakeball);
  }
}

TEST_F(GameMgrTest, TheKthBasketInARowScoresKAndTheTenthPlaysTheBigSound) {
  build({.targetscore = {10}, .targettime = {100}});
  frames(1);
  // Half a second between baskets is well inside the combo window of about 3.3 s, so the series
  // never breaks.
  baskets(10, 0.5);
  // 1 + 2 + ... + 10 = 55.
  EXPECT_EQ(gm().score, 55);
  EXPECT_EQ(gm().combo, 10);
  EXPECT_EQ(gm().scoreLabel->text(), "当前分数:55");
  // The label counts repeats rather than baskets, so it is one less than the combo.
  EXPECT_EQ(gm().comboLabel->text(), "x9");
  EXPECT_EQ(gm().scoreofshotLabel->text(), "+ 10");
  EXPECT_EQ(texts("scoreofshotLabel").front(), "+ 1");
  // The tenth basket plays the big sound instead of the usual one, not as well as it.
  EXPECT_EQ(sounds("effectScoreofShotSound"), 9);
  EXPECT_EQ(sounds("bigscoreSound"), 1);
  EXPECT_TRUE(gm().iswitching);
}

TEST_F(GameMgrTest, TheComboWindowDrainsAndTheBannerComesAndGoes) {
  build({.targetscore = {10}, .targettime = {100}});
  frames(1);
  gm().addScore();
  EXPECT_EQ(gm().comboProcess->value(), 1.0f);
  EXPECT_FALSE(gm().comboPanel->activeSelf()) << "one basket shows no banner";
  seconds(1);
  // The bar drains by 0.3 a second from a full 1.
  EXPECT_NEAR(gm().comboProcess->value(), 0.7f, 1e-3f);

  gm().addScore();
  EXPECT_EQ(gm().comboLabel->text(), "x1");
  EXPECT_TRUE(gm().comboPanel->activeSelf());
  EXPECT_TRUE(gm().iscombopanelshowed);
  seconds(1.1);
  EXPECT_EQ(gm().comboPanel->transform().localPosition(), engine::vec3(0, 0, 0)) << "slid in";

  gm().addScore();  // a third basket does not restart the slide-in
  EXPECT_EQ(gm().comboLabel->text(), "x2");
  EXPECT_EQ(gm().comboProcess->value(), 1.0f);
  // The third basket refilled the bar, which lasts 1 / 0.3 = 3.33 s. The checks at 3.2 s and 3.4 s
  // stand on either side of that.
  seconds(3.2);
  EXPECT_EQ(gm().combo, 3) << "the window lasts 1 / 0.3 s";
  seconds(0.2);
  EXPECT_EQ(gm().combo, 0);
  // The flag drops as the slide-out begins, while the panel itself stays active until the slide is
  // over. Code that asks whether a combo is showing must not read one for the other.
  EXPECT_FALSE(gm().iscombopanelshowed);
  EXPECT_TRUE(gm().comboPanel->activeSelf()) << "still sliding out";
  seconds(1.1);
  EXPECT_FALSE(gm().comboPanel->activeSelf());
  EXPECT_EQ(gm().comboPanel->transform().localPosition(), engine::vec3(-800, 0, 0));

  gm().addScore();
  EXPECT_EQ(gm().combo, 1) << "a new series starts at 1";
  EXPECT_EQ(gm().score, 1 + 2 + 3 + 1);
}

TEST_F(GameMgrTest, TimeOutEndsAShownComboButFreezesASingleBasketsWindow) {
  build({.targetscore = {100}, .targettime = {3}});
  frames(1);
  // Two baskets bring the banner out, which is what makes the time-out end this combo.
  baskets(2, 0.2);
  seconds(3);
  ASSERT_TRUE(gm().istimeout);
  EXPECT_EQ(gm().combo, 0);
  EXPECT_FALSE(gm().iscombopanelshowed);
  seconds(1.1);
  EXPECT_FALSE(gm().comboPanel->activeSelf()) << "slid out and hidden";

  build({.targetscore = {100}, .targettime = {2}});
  frames(1);
  // A single basket shows no banner. The time-out then leaves both the combo of 1 and the partly
  // drained bar as they are.
  gm().addScore();
  seconds(2.2);
  ASSERT_TRUE(gm().istimeout);
  const float frozen = gm().comboProcess->value();
  seconds(5);
  EXPECT_EQ(gm().combo, 1);
  EXPECT_EQ(gm().comboProcess->value(), frozen);
}

// A slide asked for while the banner's other slide runs waits for it, so the banner ends where
// the combo state says instead of sticking on screen or staying hidden during a combo.
TEST_F(GameMgrTest, ATimeOutJustAfterTheSlideInStillTakesTheBannerAway) {
  build({.targetscore = {100}, .targettime = {2}});
  frames(1);
  gm().addScore();
  seconds(1.5);
  gm().addScore();  // the banner slides in over 1 s; the level ends 0.5 s into it
  ASSERT_TRUE(gm().comboPanel->activeSelf());
  seconds(0.6);
  ASSERT_TRUE(gm().istimeout);
  EXPECT_FALSE(gm().iscombopanelshowed);
  // The slide-in needs about 0.4 s more and the slide-out a full second after it, so 2 s cover
  // both.
  seconds(2);
  EXPECT_FALSE(gm().comboPanel->activeSelf());
  EXPECT_EQ(gm().comboPanel->transform().localPosition(), engine::vec3(-800, 0, 0));
}

TEST_F(GameMgrTest, ANewComboWhileTheBannerSlidesOutBringsItBack) {
  build({.targetscore = {1000}, .targettime = {100}});
  frames(1);
  baskets(2, 0.5);
  seconds(3.4);  // the window runs dry: the banner starts to slide out
  ASSERT_EQ(gm().combo, 0);
  ASSERT_TRUE(gm().comboPanel->activeSelf()) << "still sliding out";
  baskets(2, 0.3);  // a new series reaches its second basket 0.3 s into the slide-out
  ASSERT_TRUE(gm().iscombopanelshowed);
  // The rest of the slide-out and a new slide-in take about 1.7 s. The wait is longer than that
  // but shorter than the 3.33 s combo window, so the combo is still 2.
  seconds(2.2);
  EXPECT_EQ(gm().combo, 2);
  EXPECT_TRUE(gm().comboPanel->activeSelf());
  EXPECT_EQ(gm().comboPanel->transform().localPosition(), engine::vec3(0, 0, 0));
  EXPECT_EQ(gm().comboLabel->text(), "x1");
}

TEST_F(GameMgrTest, ALastShotBasketAddsTenAndLeavesComboAndPositionAlone) {
  build();
  frames(1);
  baskets(2, 0.3);
  const int combo = gm().combo;
  const int point = gm().pointindex;
  // Set by hand, so the bonus value can be tested without playing a level to its end.
  gm().islastshot = true;
  gm().addScore();
  // The usual 1 and 2, then a flat 10 where a third basket in a row would have given 3.
  EXPECT_EQ(gm().score, 1 + 2 + 10);
  EXPECT_EQ(gm().combo, combo);
  EXPECT_EQ(gm().pointindex, point);
  EXPECT_EQ(gm().scoreofshotLabel->text(), "+ 10");
  // The bonus basket shares the big sound with the tenth basket of a series.
  EXPECT_EQ(sounds("bigscoreSound"), 1);
}

TEST_F(GameMgrTest, ABasketAfterTheTimerRanOutScoresNothing) {
  build({.targetscore = {100}, .targettime = {1}});
  // The one-second timer has run out and no last shot is armed yet, so a basket in this gap is
  // ignored.
  seconds(1.2);
  gm().addScore();
  EXPECT_EQ(gm().score, 0);
  EXPECT_EQ(gm().combo, 0);
  EXPECT_TRUE(texts("scoreofshotLabel").empty());
}

TEST_F(GameMgrTest, TheBestAndItsSavedValueChangeOnlyWhenTheScoreExceedsIt) {
  app().prefs().setInt("Best", 3);
  build({.targetscore = {100}, .targettime = {100}});
  frames(1);
  // Drops the best label written on the first frame, so the checks below see only what the baskets
  // cause.
  events_.entries.clear();
  baskets(2, 0.3);  // 1, then 3: equal to the best
  EXPECT_TRUE(events_.of("pref").empty());
  EXPECT_TRUE(texts("bestLabel").empty());
  gm().addScore();  // 6
  // One write for the one basket that beat the best: 6 against 3.
  ASSERT_EQ(events_.of("pref").size(), 1u);
  EXPECT_EQ(events_.of("pref")[0]["key"], "Best");
  EXPECT_EQ(events_.of("pref")[0]["value"], 6);
  EXPECT_EQ(gm().bestLabel->text(), "本周最高:6");
  EXPECT_EQ(app().prefs().getInt("Best", 0), 6);
}

TEST_F(GameMgrTest, ResettingTheBestClearsTheSavedValueButNotTheOneInMemory) {
  app().prefs().setInt("Best", 40);
  build({.targetscore = {100}, .targettime = {100}});
  frames(1);
  gm().resetBestscore();
  // The default of -1 tells a stored 0 from an entry that was removed.
  EXPECT_EQ(app().prefs().getInt("Best", -1), 0);
  EXPECT_EQ(gm().bestLabel->text(), "本周最高:0");
  EXPECT_EQ(gm().best, 40);
  // The 40 in memory is still the one to beat. A score of 41 passes it, and only then does the
  // saved value change again.
  gm().score = 40;
  gm().addScore();
  EXPECT_EQ(app().prefs().getInt("Best", -1), 41);
}

TEST_F(GameMgrTest, TheNextPositionIsDrawnFromTheLevelsRangeAndNeverRepeats) {
  build({.targetscore = {1000}, .targettime = {1000}});
  frames(1);
  for (int level : {0, 4, 5, 9}) {
    gm().currentlevel = level;
    // Levels up to index 4 draw from positions 0 to 4, later ones from 0 to 6. Index 7 is kept for
    // the bonus shot.
    const int n = level <= 4 ? 5 : 7;
    std::set<int> seen;
    int previous = gm().oldpointindex;
    // 200 draws from at most seven positions make it practically certain that each turns up, so
    // the size of the set gives the range.
    for (int i = 0; i < 200; ++i) {
      gm().addScore();
      EXPECT_NE(gm().pointindex, previous);
      previous = gm().pointindex;
      seen.insert(gm().pointindex);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n) << "level " << level;
    EXPECT_EQ(*seen.rbegin(), n - 1) << "the bonus position is never drawn";
  }
}

TEST_F(GameMgrTest, ARepeatedPositionMovesOneOnAndTheHighestWrapsToZero) {
  build({.targetscore = {1000}, .targettime = {1000}});
  frames(1);
  // The draw the controller will make next, from a copy of the app's random source.
  const auto nextDraw = [&] {
    // Drawing from a copy shows the coming value without using it up; the controller then draws
    // the same one.
    engine::Random copy = app().random();
    return copy.range(0, 5);
  };
  // The starting value lies outside the eight positions, so the first draw cannot count as a
  // repeat.
  EXPECT_EQ(gm().oldpointindex, 100);
  const int first = nextDraw();
  gm().addScore();
  EXPECT_EQ(gm().pointindex, first) << "nothing chosen before: no bump";

  while (nextDraw() == 4) app().random().range(0, 5);
  // The loop above has skipped ahead until the next draw is not 4, so the repeat moves on by one
  // without wrapping. With a coming draw of 2, the old position is set to 2 and the new one must
  // be 3.
  gm().oldpointindex = nextDraw();
  const int bumped = gm().oldpointindex + 1;
  gm().addScore();
  EXPECT_EQ(gm().pointindex, bumped);

  while (nextDraw() != 4) app().random().range(0, 5);
  // Here the coming draw is 4, the highest of this level's five positions. Making it a repeat
  // forces the wrap to 0.
  gm().oldpointindex = 4;
  gm().addScore();
  EXPECT_EQ(gm().pointindex, 0);
  // The position after the move is the one remembered, not the one drawn.
  EXPECT_EQ(gm().oldpointindex, 0);
}

TEST_F(GameMgrTest, TheNextLevelRaisesItsTargetByTheScoreSoFar) {
  build({.targetscore = {10, 20}, .targettime = {45, 30}});
  frames(1);
  // Puts the controller in the state of a finished level, with the clock slowed, so that each
  // value the level start must reset differs from its goal.
  gm().score = 37;
  gm().istimeout = true;
  gm().hidefakeball = true;
  app().setTimeScale(0.5f);
  gm().StartNextLevel();
  EXPECT_EQ(gm().currentlevel, 1);
  EXPECT_EQ(gm().levelLabel->text(), "关卡:2");
  // The table's 20 plus the 37 already scored.
  EXPECT_EQ(gm().targetLabel->text(), "本关目标:57");
  EXPECT_EQ(gm().timeLabel->text(), "00:30");
  EXPECT_FALSE(gm().istimeout);
  EXPECT_FALSE(gm().hidefakeball);
  EXPECT_TRUE(gm().iswitching);
  EXPECT_EQ(gm().pointindex, 0);
  EXPECT_EQ(app().time().timeScale(), 1.0f);

  gm().score = 56;
  seconds(30.1);
  EXPECT_EQ(lives().asked, std::vector<std::string>{"continue"}) << "56 misses a target of 57";

  // Past the tables: the last entries again, the last target raised once more.
  gm().StartNextLevel();
  EXPECT_EQ(gm().levelLabel->text(), "关卡:3");
  // The base is the raised target of 57, not the 20 from the table, so the level asks for 57 + 56
  // = 113.
  EXPECT_EQ(gm().targetLabel->text(), "本关目标:" + std::to_string(57 + 56));
  EXPECT_EQ(gm().timeLabel->text(), "00:30");
}

TEST_F(GameMgrTest, TheRigClosesOnItsPositionFacingTheCentreUnlessTheLastShotIsArmed) {
  build({.targetscore = {1000}, .targettime = {1000}});
  frames(1);
  engine::Transform& rig = gm().shooter->transform();
  gm().pointindex = 7;
  const engine::vec3 goal = gm().points[7]->transform().position();
  const float before = glm::length(goal - rig.position());
  // The centre object stands at the origin, so the negated rig position points at it.
  const engine::vec3 towardsCentre = glm::normalize(-rig.position());
  // Lets the rig move; a basket sets the same flag.
  gm().iswitching = true;
  frames(1);
  // One frame at 60 per second covers 5/60 of the distance and leaves 11/12 of it.
  EXPECT_NEAR(glm::length(goal - rig.position()), before * (1 - 5.0f / 60), 1e-3f);
  EXPECT_GT(glm::dot(rig.forward(), towardsCentre), 0.9999f) << "faces the centre";
  // At the same share per frame, far less than a thousandth of the way is left after two more
  // seconds.
  frames(120);
  EXPECT_LT(glm::length(goal - rig.position()), 0.01f);

  // Position 0 is at the other end of the row, so any movement of the rig would show at once.
  gm().pointindex = 0;
  gm().islastshot = true;
  const engine::vec3 held = rig.position();
  frames(10);
  EXPECT_EQ(rig.position(), held);
}

TEST_F(GameMgrTest, WithoutLevelTablesTheLevelEndsAtOnceWithALogLine) {
  // With both tables empty there is no target or time to read. The controller must end the level
  // and log the reason instead of indexing into them.
  build({.targetscore = {}, .targettime = {}});
  frames(2);
  EXPECT_TRUE(gm().istimeout);
  ASSERT_FALSE(events_.of("log").empty());
  EXPECT_NE(events_.of("log")[0]["text"].get<std::string>().find("level tables"),
            std::string::npos);
}

}  // namespace
