/*
 * Plays scenario files through the headless runner from start to quit and compares the resulting
 * event log with the expected lines. Each run writes its settings, data and events into a
 * temporary directory, then reads the event file back and reduces it to short texts. Because
 * calls, answers, scene changes and errors share one list, the tests check their order against
 * each other as well as their content. The three tests cover automatic answers, answers given by
 * the scenario alone, and a video that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/runner.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

/// Runs a scenario of tests/host/scenarios through the headless runner and returns its host
/// calls, host messages, scene loads, quits and error lines as short texts, in order.
class SimHostTest : public ::testing::Test {
 protected:
  std::vector<std::string> run(const std::string& scenario, const std::string& settings = "{}") {
    std::ifstream in(std::string(HOOPS_SCENARIO_DIR) + "/" + scenario);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = sim::parseScenario(text, scenario);
    // A scenario that does not parse fails the test and yields an empty list, so callers have to
    // check the size before they index into it.
    if (auto* error = std::get_if<sim::ScenarioError>(&parsed)) {
      ADD_FAILURE() << error->message;
      return {};
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner reads it.
    std::ofstream(dir_.path() / "settings.json") << settings;
    sim::RunConfig config;
    config.scenario = std::get<sim::Scenario>(parsed);
    config.scenarioFile = scenario;
    config.eventsPath = (dir_.path() / "events.jsonl").string();
    config.dataDir = dir_.path() / "data";
    config.settingsFile = dir_.path() / "settings.json";
    EXPECT_EQ(sim::run(config), 0);

    std::vector<std::string> out;
    std::ifstream events(dir_.path() / "events.jsonl");
    // The file holds one JSON object per line. Other event kinds, and log lines below error level,
    // are skipped, so they can change without touching the expected lists.
    for (std::string line; std::getline(events, line);) {
      const json e = json::parse(line);
      const std::string ev = e["ev"];
      if (ev == "host") {
        out.push_back("host " + e["method"].get<std::string>() + " " + e["args"].dump());
      } else if (ev == "message") {
        out.push_back("message " + e["method"].get<std::string>() + " " +
                      e["text"].get<std::string>());
      } else if (ev == "scene" || ev == "quit") {
        // A scene event gives "scene login", while an event without a name gives just its kind, as
        // in "quit".
        out.push_back(ev + (e.contains("name") ? " " + e["name"].get<std::string>() : ""));
      } else if (ev == "log" && e["level"] == "error") {
        out.push_back("error " + e["text"].get<std::string>());
      }
    }
    return out;
  }

  testing_support::TempDir dir_;
};

TEST_F(SimHostTest, TheStandInAnswersLoginVideoAndExitByItself) {
  const auto log = run("login_video_exit.scn");
  ASSERT_GE(log.size(), 7u);
  // Gives an empty text for an index past the end, so a short log shows up as a failed comparison
  // instead of an invalid read.
  const auto at = [&](std::size_t i) { return i < log.size() ? log[i] : ""; };
  EXPECT_EQ(at(0), "host setEngineObjectName [\"ADManager\"]");
  EXPECT_EQ(at(1), "scene login");
  EXPECT_EQ(at(2), "host getChannelId []");
  EXPECT_EQ(
      at(3),
      "message getChannelIdCb {\"code\":0,\"data\":\"{\\\"channelId\\\":\\\"hoops-desktop\\\"}\"}");
  EXPECT_EQ(at(4), "host SDK_Login [\"DEFAULT\"]");
  EXPECT_EQ(at(5).rfind("message loginCb {\"code\":0,\"data\":{\"vlOpenId\":\"vl", 0), 0u);
  // The role record carries the data directory's account and the fixed clock's seconds.
  EXPECT_EQ(at(6).rfind("host SDK_GameRoleLogin [\"{\\\"roleId\\\":\\\"vl", 0), 0u);
  // The role record is JSON inside a JSON string, so its quotes appear with a backslash in the
  // dumped arguments.
  EXPECT_NE(at(6).find("\\\"roleCTime\\\":\\\"1767607201\\\""), std::string::npos) << at(6);
  // The size check above guarantees the seven entries skipped here. The exit call must carry the
  // same role record as the role login, so its expected text reuses everything after the opening
  // bracket of entry 6, closing bracket included.
  EXPECT_EQ(std::vector<std::string>(log.begin() + 7, log.end()),
            (std::vector<std::string>{
                "scene start",
                "host showAd [\"rewardAD\",\"pos_2\"]",
                "message showAdCb {\"code\":0}",
                "message showAdCb {\"code\":3}",
                "host SDK_Exit [" + at(6).substr(std::string("host SDK_GameRoleLogin [").size()),
                "message exitCb {\"code\":0}",
                "quit",
            }));
}

TEST_F(SimHostTest, InManualModeOnlyTheScenarioAnswers) {
  // No answer follows getChannelId or SDK_Login until the scenario supplies one. A code given as
  // the text "0" is rejected, and a message to an unknown operation is dropped; each error
  // directly follows its message and the run continues. Exit code 1 leaves the app running, and
  // only code 0 is followed by the quit.
  EXPECT_EQ(
      run("manual_answers.scn"),
      (std::vector<std::string>{
          "host setEngineObjectName [\"ADManager\"]",
          "scene login",
          "host getChannelId []",
          "host SDK_Login [\"DEFAULT\"]",
          "message loginCb {\"code\":\"0\",\"data\":{\"vlOpenId\":\"typed\"}}",
          "error loginCb: member \"code\" is not an integer",
          "message login {}",
          "error host message to 'login', which is not an SDK listener operation, dropped",
          "message getChannelIdCb {\"code\":0,\"data\":\"{\\\"channelId\\\":\\\"2031505701\\\"}\"}",
          "message exitCb {\"code\":1}",
          "message exitCb {\"code\":0}",
          "quit",
      }));
}

TEST_F(SimHostTest, AVideoTheHostCannotShowAnswersFour) {
  const auto log = run("video_fails.scn", R"({"videoOutcome":"fail4"})");
  const auto showAd = std::find(log.begin(), log.end(), "host showAd [\"rewardAD\",\"pos_3\"]");
  ASSERT_NE(showAd, log.end());
  // Both assertions guard the dereference below: the call has to be found, and something has to
  // come after it.
  ASSERT_NE(showAd + 1, log.end());
  EXPECT_EQ(*(showAd + 1), "message showAdCb {\"code\":4}");
}

}  // namespace
