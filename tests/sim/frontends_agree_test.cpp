#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::TempDir;

/// The events of one run up to and including its quit: what follows is the executable's own
/// teardown (the desktop flushes the record when its window closes).
std::vector<json> gameEvents(const std::filesystem::path& log) {
  std::vector<json> out;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    out.push_back(json::parse(line));
    if (out.back()["ev"] == "quit") break;
  }
  return out;
}

/// Runs `program` (hoops or hoops-sim) on `scenario` in a fresh data directory at `data`
/// (the same path for both, since the stand-in host derives the player's account from it).
std::vector<json> run(const std::string& program, const std::string& scenarioFlag,
                      const std::filesystem::path& scenario, const std::filesystem::path& data) {
  std::filesystem::remove_all(data);
  const auto log = data.parent_path() / (program + ".jsonl");
  const char* build = std::getenv("HOOPS_BUILD_DIR");
  // The desktop runs in a real (offscreen) window at the display's pace: a hang would be a
  // failure, never a stuck test.
  const std::string command = "timeout 120 " + std::string(build ? build : ".") + "/app/" +
                              program + " --data-dir " + data.string() + " --events " +
                              log.string() + " " + scenarioFlag + scenario.string() +
                              " > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return gameEvents(log);
}

struct Case {
  const char* name;
  const char* scenario;
  int quitFrame;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Bot shots timed in frames by the bot, and the host's own screens (login sheet, rewarded video,
// exit confirmation) that confirm themselves after their time: a frontend that stepped by the
// wall clock, held the game behind a host screen or set the game up otherwise would score, time
// or log differently.
class FrontendsAgreeTest : public testing::TestWithParam<Case> {};

TEST_P(FrontendsAgreeTest, TheWindowAndTheRunnerPlayAScenarioIntoTheSameEvents) {
  TempDir dir;
  const auto scenario = dir.path() / "scenario.txt";
  std::ofstream(scenario) << GetParam().scenario;
  const auto headless = run("hoops-sim", "", scenario, dir.path() / "data");
  const auto window = run("hoops", "--scenario ", scenario, dir.path() / "data");
  ASSERT_FALSE(headless.empty());
  ASSERT_EQ(headless.back()["ev"], "quit");
  EXPECT_EQ(headless.back()["f"], GetParam().quitFrame);
  ASSERT_EQ(window.size(), headless.size());
  for (std::size_t i = 0; i < headless.size(); ++i) {
    EXPECT_EQ(window[i], headless[i]) << "event " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FrontendsAgreeTest,
                         testing::Values(Case{"Shots",
                                              "seed 7\n"
                                              "clock 2026-12-23 08:00:00\n"
                                              "scene game\n"
                                              "at 0.5 shoot\n"
                                              "at 2 shoot\n"
                                              "at 3.5 shoot miss\n"
                                              "at 5 quit\n",
                                              300},
                                         Case{"HostScreens",
                                              "scene login\n"
                                              "clock 2026-01-05 10:00:00\n"
                                              "at 0.5 call ADManager login\n"
                                              "at 2 call ADManager showAD pos_2\n"
                                              "at 6 back\n"
                                              "at 8 stop\n",
                                              390}),
                         [](const testing::TestParamInfo<Case>& c) {
                           return std::string(c.param.name);
                         });

}  // namespace
