// The end-of-level flows: the bonus shot and its decision, the level-up, the continue and
// game over, with their banners and time-scale changes.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "tests/game/game_fixture.h"

namespace {

using game_test::GameFixture;
using FlowTest = GameFixture;

// Reads the position the banner slides change. The handle must refer to a living UI object.
engine::vec2 anchored(const engine::Handle<engine::GameObject>& banner) {
  return banner->rectTransform()->anchoredPosition();
}

TEST_F(FlowTest, TheBonusShotIsAnnouncedThenArmedAtTheLastPosition) {
  // A target of 0 is already met by a score of 0, so the one-second level ends in the bonus shot
  // without any basket.
  build({.targetscore = {0}, .targettime = {1}});
  seconds(1.05);
  ASSERT_TRUE(gm().istimeout);
  EXPECT_EQ(sounds("bounsSound"), 1);
  EXPECT_TRUE(gm().hidefakeball);
  EXPECT_FALSE(gm().islastshot);
  EXPECT_EQ(gm().pointindex, 7);
  EXPECT_TRUE(gm().bounsshotPanel->activeSelf());
  seconds(0.7);
  EXPECT_NEAR(anchored(gm().bounsshotPanel).x, 800, 0.51f);

  // The level ended at about 1 s and the clock now stands at 2.05 s, just past the one-second
  // announcement.
  seconds(0.3);
  EXPECT_TRUE(gm().islastshot) << "armed one second after the announcement";
  EXPECT_FALSE(gm().hidefakeball);
  const engine::vec3 rigAt = gm().shooter->transform().position();
  seconds(0.6);
  EXPECT_FALSE(gm().bounsshotPanel->activeSelf()) << "slid back out";
  EXPECT_EQ(gm().shooter->transform().position(), rigAt) << "the rig holds still for the last shot";
}

TEST_F(FlowTest, AMadeLastShotPassesTheLevelAfterTheBannersWait) {
  build({.targetscore = {0, 5}, .targettime = {1, 40}});
  // One second of level, one of announcement and a little slack.
  seconds(2.2);
  ASSERT_TRUE(gm().islastshot);
  app().setTimeScale(0.5f);  // as the shooter does at the release
  gm().LastShotDone();
  EXPECT_EQ(sounds("lastshotSound"), 1);
  EXPECT_EQ(gm().scorebeforelastshot, 0);
  // A basket now counts as the last shot going in, and adds a flat 10.
  gm().addScore();
  EXPECT_EQ(gm().score, 10);

  // At half speed 1.5 s make 0.75 s of game time, just short of the 0.8 s at which normal speed
  // returns.
  seconds(1.5);
  EXPECT_EQ(app().time().timeScale(), 0.5f);
  seconds(0.2);  // 0.8 s of game time at half speed
  EXPECT_EQ(app().time().timeScale(), 1.0f);
  // 0.85 s of game time have passed, so this reaches 2.35 s, still before the banner; the next 0.2
  // s cross 2.5 s.
  seconds(1.5);
  EXPECT_FALSE(gm().levelupPanel->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(gm().levelupPanel->activeSelf()) << "2.5 s of game time after the release";
  EXPECT_TRUE(lives().asked.empty());
  EXPECT_EQ(gm().levelLabel->text(), "关卡:1");
  seconds(2.1);
  EXPECT_EQ(gm().levelLabel->text(), "关卡:2");
  // The table's 5 plus the score of 10.
  EXPECT_EQ(gm().targetLabel->text(), "本关目标:15");
  EXPECT_FALSE(gm().levelupPanel->activeSelf());
  EXPECT_FALSE(gm().islastshot);
  EXPECT_TRUE(gm().canwinbonusshoot);
}

TEST_F(FlowTest, OnlyTheFirstMissedLastShotOfALevelBringsTheRetryOffer) {
  build({.targetscore = {0, 5}, .targettime = {1, 40}});
  seconds(2.2);
  gm().LastShotDone();
  // No basket follows the release, so once the 2.5 s wait is over the shot counts as missed.
  seconds(2.6);
  EXPECT_EQ(lives().asked, std::vector<std::string>{"retry"});
  EXPECT_FALSE(gm().islastshot);
  // Marks this level's offer as used; the second miss below goes straight to the level-up.
  EXPECT_FALSE(gm().canwinbonusshoot);
  EXPECT_FALSE(gm().levelupPanel->activeSelf());

  // Announces the shot again and arms it a second later, as at the time-out.
  gm().PlaylastBounsShot();  // the video was watched
  seconds(1.1);
  ASSERT_TRUE(gm().islastshot);
  gm().LastShotDone();
  seconds(2.6);
  EXPECT_EQ(lives().asked.size(), 1u) << "a second miss passes without an offer";
  EXPECT_TRUE(gm().levelupPanel->activeSelf());
}

TEST_F(FlowTest, AContinueGivesFifteenSecondsOnceAndTheSecondTimeOutEndsTheGame) {
  build({.targetscore = {50}, .targettime = {1}});
  seconds(1.1);
  EXPECT_EQ(lives().asked, std::vector<std::string>{"continue"});
  gm().reborn();
  EXPECT_FALSE(gm().istimeout);
  EXPECT_FALSE(gm().canreborn);
  EXPECT_FALSE(gm().hidefakeball);
  EXPECT_EQ(gm().timeLabel->text(), "00:15");
  // Stops 0.1 s short of the fifteen seconds, and the next step goes 0.1 s past them.
  seconds(14.9);
  EXPECT_FALSE(gm().istimeout);
  seconds(0.2);
  EXPECT_TRUE(gm().istimeout);
  EXPECT_EQ(lives().asked.size(), 1u);
  EXPECT_EQ(sounds("gameoverSound"), 1);
}

TEST_F(FlowTest, GameOverSlidesTheBannerInAndRaisesTheMenuAFifthOfASecondLater) {
  build({.targetscore = {50}, .targettime = {1}});
  frames(1);
  // Taken before the menu moves, because its rise is checked relative to where it started.
  const engine::vec2 menuRest = anchored(gm().gameovermenuPanel);
  gm().Gameover();
  EXPECT_TRUE(gm().gameoverPanel->activeSelf());
  EXPECT_TRUE(gm().hidefakeball);
  EXPECT_TRUE(gm().canreborn);
  // Checks at 0.15 s and 0.25 s enclose the delay of 0.2 s.
  seconds(0.15);
  EXPECT_FALSE(gm().gameovermenuPanel->activeSelf());
  seconds(0.1);
  EXPECT_TRUE(gm().gameovermenuPanel->activeSelf());
  seconds(1);
  EXPECT_NEAR(anchored(gm().gameovermenuPanel).y - menuRest.y, 1364, 0.51f);
  EXPECT_NEAR(anchored(gm().gameoverPanel).x, 800, 0.51f);
}

}  // namespace
