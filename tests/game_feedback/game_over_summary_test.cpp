/*
 * Checks the summary on the game-over menu: the run's score, the week's best and the new-record
 * mark. Each case stores a best score, scores baskets in a row, ends the run and compares labels
 * and mark. The text log is read before the menu shows, after it shows and a second later, which
 * pins down when the labels are written as well as what they say.
 */
#include "game/game_over_summary.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "tests/game/game_fixture.h"

namespace {

struct RunCase {
  const char* name;
  int bestBefore;
  int baskets;  ///< in a row: 1 + 2 + ... points
  const char* runScore;
  const char* weekBest;
  bool record;
};

std::ostream& operator<<(std::ostream& os, const RunCase& c) { return os << c.name; }

class GameOverSummaryTest : public game_test::GameFixture,
                            public testing::WithParamInterface<RunCase> {
 protected:
  // Needs build() first, since the labels hang under the menu panel it provides.
  game::GameOverSummary& addSummary() {
    engine::Scene& s = app().activeScene();
    engine::GameObject& menu = *gm().gameovermenuPanel;
    auto& summary = app().find("GameManager")->addComponent<game::GameOverSummary>();
    summary.runScoreLabel = &s.createUi("runScoreLabel", &menu).addComponent<engine::Text>();
    summary.weekBestLabel = &s.createUi("weekBestLabel", &menu).addComponent<engine::Text>();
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
  frames(1);
  EXPECT_FALSE(summary.newRecordMark->activeSelf());
  baskets(c.baskets, 0.5);
  seconds(1);
  EXPECT_TRUE(texts("runScoreLabel").empty()) << "nothing before the menu shows";

  gm().Gameover();
  seconds(1);
  ASSERT_TRUE(gm().gameovermenuPanel->activeSelf());
  EXPECT_EQ(texts("runScoreLabel"), std::vector<std::string>{c.runScore});
  EXPECT_EQ(texts("weekBestLabel"), std::vector<std::string>{c.weekBest});
  EXPECT_EQ(summary.newRecordMark->activeSelf(), c.record);
  seconds(1);
  EXPECT_EQ(texts("runScoreLabel").size(), 1u) << "written once per showing";
}

// The week's best is the larger of the old best and the run. Four baskets make 1 + 2 + 3 + 4 = 10,
// which stays below 20 and only equals 10, so neither is a record; five make 15 and beat 10. Zero
// against zero sets none either.
INSTANTIATE_TEST_SUITE_P(
    Runs, GameOverSummaryTest,
    testing::Values(RunCase{"BelowTheBest", 20, 4, "本局得分:10", "本周最高:20", false},
                    RunCase{"EqualToTheBest", 10, 4, "本局得分:10", "本周最高:10", false},
                    RunCase{"AboveTheBest", 10, 5, "本局得分:15", "本周最高:15", true},
                    RunCase{"FirstPointsOfTheWeek", 0, 1, "本局得分:1", "本周最高:1", true},
                    RunCase{"NoPoints", 0, 0, "本局得分:0", "本周最高:0", false}),
    [](const testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

}  // namespace
