// The bot plays a level of the game scene to its time-out and through each end-of-level flow: the
// bonus shot, its retry offer, the level-up, the continue offer and game over. Each run's event
// log is boiled down to the flow's story (banners, dialogs, flow sounds, time scale, host calls
// and answers, the labels of a new level) and compared whole; the waits between its steps are
// checked in frames of the runner's fixed 60 per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "scenes/game_tuning.h"
#include "tests/sim/run_support.h"

namespace {

using testing_support::runScenario;
using testing_support::SimResult;
using testing_support::TempDir;

constexpr int kFps = 60;

struct Step {
  int frame;
  std::string what;
};

const std::set<std::string> kFlowPanels{"bounsshotPanel",    "levelupPanel", "gameoverPanel",
                                        "gameovermenuPanel", "addlifepanel", "continuspanel"};
const std::set<std::string> kFlowSounds{"bounsSound", "lastshotSound", "bigscoreSound",
                                        "gameoverSound"};
const std::set<std::string> kFlowLabels{"levelLabel", "targetLabel", "scoreLabel",
                                        "scoreofshotLabel"};

/// The flow's part of the log, from the time-out (the first frame a banner or dialog shows)
/// on. The timer label counts down every second, so only the times it is given (a jump up)
/// belong to the story.
std::vector<Step> storyOf(const SimResult& run) {
  std::optional<int> timeOut;
  for (const auto& e : run.events) {
    if (e["ev"] == "active" && kFlowPanels.count(e["obj"].get<std::string>())) {
      timeOut = e["f"].get<int>();
      break;
    }
  }
  std::vector<Step> story;
  if (!timeOut) return story;
  std::string shownTime;
  for (const auto& e : run.events) {
    const std::string ev = e["ev"];
    const std::string obj = e.value("obj", "");
    std::string what;
    if (ev == "text" && obj == "timeLabel") {
      const std::string text = e["text"];
      if (e["f"].get<int>() >= *timeOut && text > shownTime) what = "timeLabel " + text;
      shownTime = text;
    } else if (ev == "active" && (kFlowPanels.count(obj) || obj == "FakeBasketBall")) {
      what = obj + (e["on"].get<bool>() ? " on" : " off");
    } else if (ev == "sound" && kFlowSounds.count(e["clip"].get<std::string>())) {
      what = "sound " + e["clip"].get<std::string>();
    } else if (ev == "timescale") {
      what = "timescale " + e["value"].dump();
    } else if (ev == "host" && e["method"] == "showAd") {
      what = "showAd " + e["args"][0].get<std::string>() + " " + e["args"][1].get<std::string>();
    } else if (ev == "message") {
      what = "answer " + e["method"].get<std::string>() + " " + e["text"].get<std::string>();
    } else if (ev == "pref" && e["key"] == "videoadviewcount") {
      what = "videoadviewcount " + e["value"].dump();
    } else if (ev == "text" && kFlowLabels.count(obj)) {
      what = obj + " " + e["text"].get<std::string>();
    }
    if (!what.empty() && e["f"].get<int>() >= *timeOut) story.push_back({e["f"], what});
  }
  return story;
}

std::vector<std::string> textsOf(const std::vector<Step>& story) {
  std::vector<std::string> out;
  for (const Step& s : story) out.push_back(s.what);
  return out;
}

/// The last text a label was given before the time-out.
std::string lastTextBefore(const SimResult& run, const std::string& label, int frame) {
  std::string text;
  for (const auto& e : run.events) {
    if (e["f"].get<int>() >= frame) break;
    if (e["ev"] == "text" && e["obj"] == label) text = e["text"];
  }
  return text;
}

/// Frame of the first step `what` at or after index `from`; -1 when there is none.
int frameOf(const std::vector<Step>& story, const std::string& what, std::size_t from = 0) {
  for (std::size_t i = from; i < story.size(); ++i) {
    if (story[i].what == what) return story[i].frame;
  }
  return -1;
}

int seconds(double s) { return static_cast<int>(std::lround(s * kFps)); }

/// The waits of every flow that shows in a story, wherever it shows and however often.
void checkWaits(const std::vector<Step>& story) {
  for (std::size_t i = 0; i < story.size(); ++i) {
    const Step& s = story[i];
    if (s.what == "bounsshotPanel on") {
      // Armed one second after the announcement.
      EXPECT_NEAR(frameOf(story, "FakeBasketBall on", i) - s.frame, seconds(1.0), 1)
          << "bonus shot announced at frame " << s.frame;
    } else if (s.what == "sound lastshotSound") {
      // 0.8 s of game time at half speed, then 1.7 s at full speed to the decision.
      EXPECT_EQ(frameOf(story, "timescale 0.5", i), s.frame) << "slow motion from the release";
      EXPECT_NEAR(frameOf(story, "timescale 1.0", i) - s.frame, seconds(1.6), 1);
      std::optional<int> decision;
      for (std::size_t j = i; j < story.size() && !decision; ++j) {
        if (story[j].what == "levelupPanel on" || story[j].what == "addlifepanel on")
          decision = story[j].frame;
      }
      ASSERT_TRUE(decision) << "no decision after the release at frame " << s.frame;
      EXPECT_NEAR(*decision - s.frame, seconds(3.3), 2) << "release at frame " << s.frame;
    } else if (s.what == "levelupPanel on") {
      // 1.5 s on show, then a 0.5 s slide; the next level starts when it ends.
      const int gone = frameOf(story, "levelupPanel off", i);
      EXPECT_GE(gone - s.frame, seconds(2.0));
      EXPECT_LE(gone - s.frame, seconds(2.0) + 3);
      EXPECT_EQ(frameOf(story, "levelLabel 关卡:2", i), gone);
    } else if (s.what == "gameoverPanel on") {
      EXPECT_NEAR(frameOf(story, "gameovermenuPanel on", i) - s.frame, seconds(0.2), 1)
          << "the menu rises 0.2 s after the banner";
    } else if (s.what == "timeLabel 00:15") {
      // A continue: the next time-out (whatever it leads to) comes 15 s later.
      std::optional<int> timeOut;
      for (std::size_t j = i; j < story.size() && !timeOut; ++j) {
        if (story[j].what == "gameoverPanel on" || story[j].what == "continuspanel on" ||
            story[j].what == "bounsshotPanel on")
          timeOut = story[j].frame;
      }
      ASSERT_TRUE(timeOut) << "the continue never timed out";
      EXPECT_NEAR(*timeOut - s.frame, seconds(15), 1);
    } else if (s.what.starts_with("answer ") && i + 1 < story.size() &&
               !story[i + 1].what.starts_with("answer ")) {
      // The host's answers act at once, between two frames.
      EXPECT_EQ(story[i + 1].frame, s.frame) << story[i + 1].what << " after " << s.what;
    }
  }
}

/// A declined offer: the outcome comes after the 0.1 s slide-out, which itself waits for the
/// 0.6 s slide-in when the player was quick.
void checkDecline(const std::vector<Step>& story, const std::string& panel,
                  const std::string& outcome) {
  const int shown = frameOf(story, panel + " on");
  const int declined = frameOf(story, panel + " off");
  const int outcomeAt = frameOf(story, outcome);
  ASSERT_GE(shown, 0);
  ASSERT_GT(declined, shown);
  const int earliest = std::max(shown + seconds(0.6), declined) + seconds(0.1);
  EXPECT_GE(outcomeAt, earliest);
  EXPECT_LE(outcomeAt, earliest + 4);
}

// ---------------------------------------------------------------------------------------------

const std::string kLevel1Score = "当前分数:36";  // eight baskets in a row: 1 + 2 + ... + 8
const std::string kLowScore = "当前分数:3";      // two baskets in a row: 1 + 2

std::string nextTarget(int score) {
  return "targetLabel 本关目标:" + std::to_string(scenes::game_tuning::kTargetScore[1] + score);
}

/// From the time-out to the armed bonus shot and its release.
std::vector<std::string> bonusShotToRelease() {
  return {"FakeBasketBall off", "sound bounsSound",   "bounsshotPanel on",
          "FakeBasketBall on",  "FakeBasketBall off", "sound lastshotSound",
          "timescale 0.5",      "bounsshotPanel off", "timescale 1.0"};
}

std::vector<std::string> levelPassed(int score) {
  return {"levelupPanel on",   "levelupPanel off", "timeLabel 00:45",
          "levelLabel 关卡:2", nextTarget(score),  "FakeBasketBall on"};
}

std::vector<std::string> continueOffered() { return {"FakeBasketBall off", "continuspanel on"}; }

std::vector<std::string> gameOver() {
  return {"sound gameoverSound", "gameoverPanel on", "gameovermenuPanel on"};
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct FlowCase {
  const char* name;
  const char* scenario;
  std::string scoreAtTimeOut;
  std::vector<std::string> story;
  /// The offer declined, and what its decline leads to; empty when none is.
  std::string declinedPanel = {};
  std::string declineOutcome = {};
  /// With the stand-in host playing the video: its length, after which it answers.
  std::optional<double> videoSeconds = {};
};

// Named in test listings by its scenario rather than by its bytes.
void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.scenario; }

std::vector<FlowCase> flowCases() {
  const std::vector<std::string> missedRetryOffered =
      join({bonusShotToRelease(), {"addlifepanel on", "addlifepanel off"}});
  return {
      {"BonusShotScored", "flows_bonus_scored.txt", kLevel1Score,
       join({bonusShotToRelease(),
             {"scoreLabel 当前分数:46", "scoreofshotLabel + 10", "sound bigscoreSound"},
             levelPassed(46)})},
      {"BonusShotMissedRetriedAndMissedAgain", "flows_bonus_retry_accepted.txt", kLevel1Score,
       // The stand-in host plays the video for its 3 s, then answers 0 and 3 together.
       join({missedRetryOffered,
             {"showAd rewardAD pos_1", R"(answer showAdCb {"code":0})",
              R"(answer showAdCb {"code":3})", "videoadviewcount 1", "sound bounsSound",
              "bounsshotPanel on", "FakeBasketBall on", "bounsshotPanel off", "FakeBasketBall off",
              "sound lastshotSound", "timescale 0.5", "timescale 1.0"},
             levelPassed(36)}),
       "", "", 3.0},
      {"BonusShotMissedRetryDeclined", "flows_bonus_retry_declined.txt", kLevel1Score,
       join({missedRetryOffered, levelPassed(36)}), "addlifepanel", "levelupPanel on"},
      {"BonusShotMissedRetryDeclinedWhileSlidingIn", "flows_bonus_retry_declined_at_once.txt",
       kLevel1Score, join({missedRetryOffered, levelPassed(36)}), "addlifepanel",
       "levelupPanel on"},
      {"BonusShotMissedRetryWithoutVideo", "flows_bonus_retry_failed.txt", kLevel1Score,
       join({missedRetryOffered,
             {"showAd rewardAD pos_1", R"(answer showAdCb {"code":4})"},
             levelPassed(36)})},
      {"ContinueWatchedThenTimeOutAgain", "flows_continue_accepted.txt", kLowScore,
       join({continueOffered(),
             {"continuspanel off", "showAd rewardAD pos_2", R"(answer showAdCb {"code":0})",
              R"(answer showAdCb {"code":3})", "videoadviewcount 1", "FakeBasketBall on",
              "timeLabel 00:15", "FakeBasketBall off"},
             gameOver()})},
      {"ContinueDeclined", "flows_continue_declined.txt", kLowScore,
       join({continueOffered(), {"continuspanel off"}, gameOver()}), "continuspanel",
       "gameoverPanel on"},
      {"ContinueDeclinedWhileSlidingIn", "flows_continue_declined_at_once.txt", kLowScore,
       join({continueOffered(), {"continuspanel off"}, gameOver()}), "continuspanel",
       "gameoverPanel on"},
      {"ContinueWithoutVideo", "flows_continue_no_video.txt", kLowScore,
       join({continueOffered(),
             {"continuspanel off", "showAd rewardAD pos_2", R"(answer showAdCb {"code":4})"},
             gameOver()})},
      {"ContinueVideoClosedEarly", "flows_continue_closed_early.txt", kLowScore,
       join({continueOffered(),
             {"continuspanel off", "showAd rewardAD pos_2", R"(answer showAdCb {"code":3})"},
             gameOver()})},
  };
}

class EndOfLevelFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(EndOfLevelFlowTest, TheLogTellsTheFlowInOrder) {
  const FlowCase& c = GetParam();
  TempDir data;
  const SimResult run = runScenario(c.scenario, data.path());
  ASSERT_EQ(run.code, 0);
  EXPECT_EQ(run.scenes(), std::vector<std::string>{"game"});
  for (const auto& e : run.of("log")) {
    EXPECT_EQ(e["level"], "info") << e.dump();
  }

  const std::vector<Step> story = storyOf(run);
  ASSERT_FALSE(story.empty()) << "nothing happened at the time-out";
  // Level 1 runs its 45 s from the first frame.
  EXPECT_NEAR(story.front().frame, 1 + seconds(45), 1);
  EXPECT_EQ(lastTextBefore(run, "scoreLabel", story.front().frame), c.scoreAtTimeOut);
  EXPECT_EQ(textsOf(story), c.story);

  checkWaits(story);
  if (!c.declinedPanel.empty()) checkDecline(story, c.declinedPanel, c.declineOutcome);
  if (c.videoSeconds) {
    const int asked = frameOf(story, "showAd rewardAD pos_1");
    ASSERT_GE(asked, 0);
    EXPECT_EQ(frameOf(story, R"(answer showAdCb {"code":0})"), asked + seconds(*c.videoSeconds));
    EXPECT_EQ(frameOf(story, R"(answer showAdCb {"code":3})"), asked + seconds(*c.videoSeconds));
  }
}

INSTANTIATE_TEST_SUITE_P(Flows, EndOfLevelFlowTest, ::testing::ValuesIn(flowCases()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
