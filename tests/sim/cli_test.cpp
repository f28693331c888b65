#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/sim/run_support.h"

namespace {

using testing_support::TempDir;

struct Outcome {
  int code;
  std::string output;
};

/// Runs hoops-sim with `args`, standard error folded into the output.
Outcome runSim(const std::string& args) {
  const char* build = std::getenv("HOOPS_BUILD_DIR");
  const std::string command = std::string(build ? build : ".") + "/app/hoops-sim " + args + " 2>&1";
  Outcome out{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out.output += buffer;
  const int status = pclose(pipe);
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(CliTest, BadArgumentsAndScenarioLinesExitTwoWithoutRunning) {
  TempDir dir;
  const auto bad = dir.path() / "bad.txt";
  std::ofstream(bad) << "seed 1\n# fine so far\nat 1 tap\n";
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {bad.string(), bad.string() + ":3: 'tap' takes 1 argument, got 0"},
      {"--seconds -1", "--seconds needs a positive number"},
      {"--host sometimes", "--host is auto or manual"},
      {"--frobnicate", "unknown option --frobnicate"},
      {"--scene nowhere", "--scene: unknown scene 'nowhere'"},
      {(dir.path() / "missing.txt").string(), "cannot read the scenario"},
  };
  for (const auto& c : cases) {
    const Outcome o = runSim(c.args + " --events " + (dir.path() / "ev.jsonl").string());
    EXPECT_EQ(o.code, 2) << c.args;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("scenes:"), std::string::npos) << "nothing ran for " << c.args;
  }
}

TEST(CliTest, ANormalRunPrintsItsSummaryAndQuitEndsIt) {
  TempDir dir;
  const auto s = dir.path() / "quit.txt";
  std::ofstream(s) << "scene game\nat 1 back\n";
  const Outcome o = runSim("--events - " + s.string());
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.output.find("\"ev\":\"quit\""), std::string::npos) << "the exit answer quits";
  EXPECT_NE(o.output.find("scenes: game"), std::string::npos);
  EXPECT_NE(o.output.find("level: 关卡:1"), std::string::npos);
}

}  // namespace
