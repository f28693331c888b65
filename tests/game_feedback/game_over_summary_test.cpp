/*
 * Plays short runs and checks what the game-over menu then shows: the points, the week's best, the
 * record mark, a title and the throw figures. Each case stores an earlier best, wires a summary
 * component to fresh labels, throws a ball with the baskets first and the misses after, then ends
 * the run. Labels are read back by object name, so the names given in the set-up must match those
 * in the checks.
 */
#include "game/game_over_summary.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "game/throw_cue.h"
#include "tests/game/game_fixture.h"

namespace {

struct RunCase {
  const char* name;
  int bestBefore;
  int baskets;  ///< in a row: 1 + 2 + ... points
  const char* runScore;
  // The larger of the old best and the run: 20 against 10 stays 20, 10 against 15 becomes 15.
  const char* weekBest;
  // True only when the run beats the old best: 10 after 10 is no record, and neither is 0 after 0.
  bool record;
  const char* title;
  int throws;  ///< balls thrown, the baskets among them
  // Baskets, throws and best combo. The combo is one less than the baskets in a row: four show 3,
  // a single one shows 0.
  const char* figures;
};

std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

class GameOverSummaryTest : public game_test::GameFixture,
                            public testing::WithParamInterface<RunCase> {
 protected:
  // Call it after build(), since the labels go under the game manager's own menu panel.
  game::GameOverSummary& addSummary() {
    engine::Scene& s = app().activeScene();
    engine::GameObject& menu = *gm().gameovermenuPanel;
    auto& summary = app().find("GameManager")->addComponent<game::GameOverSummary>();
    summary.runScoreLabel = &s.createUi("runScoreLabel", &menu).addComponent<engine::Text>();
    summary.weekBestLabel = &s.createUi("weekBestLabel", &menu).addComponent<engine::Text>();
    summary.titleLabel = &s.createUi("menuTitle", &menu).addComponent<engine::Text>();
    summary.figuresLabel = &s.createUi("figuresLabel", &menu).addComponent<engine::Text>();
    engine::GameObject& mark = s.createUi("newRecordMark", &menu);
    mark.addComponent<engine::Text>().setText(std::string(game::GameOverSummary::kNewRecord));
    summary.newRecordMark = &mark;
    return summary;
  }
};

TEST_P(GameOverSummaryTest, TheMenuShowsTheRunTheWeekAndARecordOnlyWhenSet) {
  const RunCase& c = GetParam();
  build();
  app().prefs().setInt("Best", c.bestBefore);
  game::GameOverSummary& summary = addSummary();
  // A ball as the pool holds it: each throw takes it out (activates it).
  engine::GameObject& ball = app().activeScene().create("Basketball");
  ball.setActive(false);
  ball.addComponent<game::ThrowCue>().throwSound = {"throwSound"};
  frames(1);
  // Nothing in the test hides the mark, so the summary must have done it by the first frame.
  EXPECT_FALSE(summary.newRecordMark->activeSelf());
  for (int i = 0; i < c.throws; ++i) {
    ball.setActive(true);
    frames(1);
    ball.setActive(false);
    // Scoring on the first throws keeps the combo unbroken: 6 throws with 4 baskets score on
    // throws 0 to 3, worth 1 + 2 + 3 + 4 = 10.
    if (i < c.baskets) gm().addScore();
    seconds(0.5);
  }
  EXPECT_EQ(sounds("throwSound"), c.throws) << "every throw whooshes";
  seconds(1);
  EXPECT_TRUE(texts("runScoreLabel").empty()) << "nothing before the menu shows";

  gm().Gameover();
  seconds(1);
  ASSERT_TRUE(gm().gameovermenuPanel->activeSelf());
  EXPECT_EQ(texts("runScoreLabel"), std::vector<std::string>{c.runScore});
  EXPECT_EQ(texts("weekBestLabel"), std::vector<std::string>{c.weekBest});
  EXPECT_EQ(summary.newRecordMark->activeSelf(), c.record);
  EXPECT_EQ(texts("menuTitle"), std::vector<std::string>{c.title});
  EXPECT_EQ(texts("figuresLabel"), std::vector<std::string>{c.figures});
  seconds(1);
  EXPECT_EQ(texts("runScoreLabel").size(), 1u) << "written once per showing";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GameOverSummaryTest,
    testing::Values(RunCase{"BelowTheBest", 20, 4, "本局得分:10", "本周最高:20", false, "再接再厉",
                            6, "进球 4   投篮 6   最高连击 3"},
                    RunCase{"EqualToTheBest", 10, 4, "本局得分:10", "本周最高:10", false,
                            "再接再厉", 4, "进球 4   投篮 4   最高连击 3"},
                    RunCase{"AboveTheBest", 10, 5, "本局得分:15", "本周最高:15", true, "太棒了！",
                            7, "进球 5   投篮 7   最高连击 4"},
                    RunCase{"FirstPointsOfTheWeek", 0, 1, "本局得分:1", "本周最高:1", true,
                            "太棒了！", 3, "进球 1   投篮 3   最高连击 0"},
                    RunCase{"NoPoints", 0, 0, "本局得分:0", "本周最高:0", false, "再试一次", 2,
                            "进球 0   投篮 2   最高连击 0"}),
    [](const testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

}  // namespace
