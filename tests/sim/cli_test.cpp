/*
 * Runs the built hoops-sim program as a child process through the shell and judges it from
 * outside, by exit code and printed text. The codes checked are 0 for a completed run, 1 for
 * output that could not be written and 2 for bad arguments or input files. Input files live in a
 * temporary directory made by the test. HOOPS_BUILD_DIR says where the program was built, with the
 * current directory as the fallback.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sim/run_support.h"

namespace {

using testing_support::TempDir;

// A code of -1 means that the shell could not be started or did not exit normally.
struct Outcome {
  int code;
  std::string output;
};

/// Runs hoops-sim with `args`, standard error folded into the output; `redirect` then sends
/// standard output elsewhere.
Outcome runSim(const std::string& args, const std::string& redirect = "") {
  const char* build = std::getenv("HOOPS_BUILD_DIR");
  // The shell applies redirections from left to right. With " >/dev/full" appended, standard error
  // already points at the pipe when standard output moves away, so error messages are still
  // captured. The arguments are split by the shell too, which is how '' in a test case becomes an
  // empty word.
  const std::string command =
      std::string(build ? build : ".") + "/app/hoops-sim " + args + " 2>&1" + redirect;
  Outcome out{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out.output += buffer;
  // pclose returns a wait status, not an exit code, so it has to be unpacked.
  const int status = pclose(pipe);
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(CliTest, BadArgumentsAndScenarioFilesExitTwoWithoutRunning) {
  TempDir dir;
  const auto bad = dir.path() / "bad.txt";
  std::ofstream(bad) << "seed 1\n# fine so far\nat 1 tap\n";
  const auto big = dir.path() / "big.txt";
  // One byte over the limit, and a comment line throughout, so size is the one thing to object to.
  std::ofstream(big) << std::string(sim::kMaxScenarioBytes + 1, '#');
  const std::string missing = (dir.path() / "missing.json").string();
  const auto broken = dir.path() / "broken.json";
  // The comma is byte 18 and the closing brace, where a key should follow, is byte 19: the
  // position the message must give.
  std::ofstream(broken) << "{\"channelId\": \"x\",}";
  const auto array = dir.path() / "array.json";
  std::ofstream(array) << "[1, 2]";
  // Opening a FIFO to read blocks until a writer comes, and none does here. The program has to
  // recognise the file type first, or this test would hang.
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // `says` needs to appear somewhere in the output, so usage text around it does not matter.
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {bad.string(), bad.string() + ":3: 'tap' takes 1 argument, got 0"},
      {"--seconds -1", "--seconds: needs a number from 0 to 86400, not '-1'"},
      {"--seconds nan", "--seconds: needs a number from 0 to 86400, not 'nan'"},
      {"--seconds=inf", "--seconds: needs a number from 0 to 86400, not 'inf'"},
      {"--seconds 1e9", "--seconds: needs a number from 0 to 86400, not '1e9'"},
      {"--seed -3", "--seed: needs a non-negative whole number, not '-3'"},
      {"--clock tomorrow", "--clock: needs \"YYYY-MM-DD HH:MM:SS\""},
      {"--host sometimes", "--host: sometimes not in {auto,manual}"},
      {"--frobnicate", "--frobnicate"},
      {"a.txt b.txt", "b.txt"},
      {"--scene nowhere", "--scene: unknown scene 'nowhere'"},
      {"--settings " + missing, missing + ": cannot read the settings: no such file"},
      {"--settings " + dir.path().string(), "cannot read the settings: a directory"},
      {(dir.path() / "missing.txt").string(), "cannot read the scenario: no such file"},
      {dir.path().string(), "cannot read the scenario: a directory, not a file"},
      {"/dev/zero", "/dev/zero: cannot read the scenario: a device, not a regular file"},
      {fifo.string(), "cannot read the scenario: a FIFO, not a regular file"},
      {"--settings " + fifo.string(), "cannot read the settings: a FIFO, not a regular file"},
      {"--settings " + broken.string(), broken.string() + ": not JSON (at byte 19)"},
      {"--settings " + array.string(), array.string() + ": not a JSON object"},
      {"--data-dir ''", "--data-dir: needs a name, not an empty word"},
      {"--settings ''", "--settings: needs a name, not an empty word"},
      {"--events " + fifo.string(),
       "cannot write events to " + fifo.string() + ": a FIFO that nobody reads"},
      {big.string(), "cannot read the scenario: too large"},
  };
  for (const auto& c : cases) {
    const auto events = dir.path() / "ev.jsonl";
    // A case that tests --events itself brings its own; the others get a log file in the temporary
    // directory.
    const bool ownLog = c.args.find("--events") != std::string::npos;
    const Outcome o = runSim(c.args + (ownLog ? "" : " --events " + events.string()));
    EXPECT_EQ(o.code, 2) << c.args;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
    // "scenes:" belongs to the summary printed after a run, so its absence shows that none took
    // place.
    EXPECT_EQ(o.output.find("scenes:"), std::string::npos) << "nothing ran for " << c.args;
  }
}

TEST(CliTest, ANormalRunPrintsItsSummaryAndQuitEndsIt) {
  TempDir dir;
  const auto s = dir.path() / "quit.txt";
  // Written with a byte-order mark, as some editors save it.
  std::ofstream(s) << "\xEF\xBB\xBFscene game\nat 1 back\n";
  for (const std::string& scenario :
       std::vector<std::string>{s.string(), "--scenario=" + s.string()}) {
    // "--events -" puts the event lines on standard output, so one captured text holds both the
    // quit event and the summary.
    const Outcome o = runSim("--events - " + scenario);
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_NE(o.output.find("\"ev\":\"quit\""), std::string::npos) << "the exit answer quits";
    EXPECT_NE(o.output.find("scenes: game"), std::string::npos);
    EXPECT_NE(o.output.find("level: 关卡:1"), std::string::npos);
  }
}

TEST(CliTest, TheAutoplayChoiceMayFollowTheFlag) {
  // Spaced or joined, "human" is the player, never a scenario file of that name.
  for (const char* player : {"--autoplay human", "--autoplay=human"}) {
    const Outcome o = runSim(std::string(player) + " --skill casual --scene game --seconds 20");
    EXPECT_EQ(o.code, 0) << player << ": " << o.output;
    EXPECT_NE(o.output.find("scenes: game"), std::string::npos) << o.output;
  }
  const Outcome bad = runSim("--autoplay=robot --scene game");
  EXPECT_EQ(bad.code, 2) << bad.output;
}

TEST(CliTest, AnEventLogThatCannotBeWrittenIsExitOneWithTheReason) {
  TempDir dir;
  const auto s = dir.path() / "short.txt";
  std::ofstream(s) << "scene game\nat 0.5 stop\n";
  // A short log fails only at its close, a long one while it is written.
  for (const std::string& events :
       std::vector<std::string>{"--events /dev/full " + s.string(), "--events - --autoplay"}) {
    // Standard output is /dev/full in both rounds, where writes fail for lack of space. The second
    // round's "--events -" therefore reaches the full device as well, and the reason is read from
    // standard error.
    const Outcome o = runSim(events + " --seconds 3", " >/dev/full");
    EXPECT_EQ(o.code, 1) << events << ": " << o.output;
    EXPECT_NE(o.output.find(": No space left on device"), std::string::npos) << o.output;
  }
}

// A terminal obeys the control characters a file may hold; what the run prints of a file
// shows them as escapes instead.
TEST(CliTest, ControlCharactersFromAFileAreEscapedWhenPrinted) {
  TempDir dir;
  const auto settings = dir.path() / "settings.json";
  std::ofstream(settings) << R"({"\u001b]0;owned\u0007chanelId": "x"})";
  const Outcome o = runSim("--scene game --seconds 0.1 --settings " + settings.string());
  EXPECT_EQ(o.code, 0) << o.output;
  EXPECT_NE(o.output.find("unknown setting '\\x1b]0;owned\\x07chanelId' ignored"),
            std::string::npos)
      << o.output;
  EXPECT_EQ(o.output.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
}

// Output that does not arrive is a failed run, said on standard error: a summary on a full disk,
// and an event log whose reader has gone (the run stops there and leaves no temporary
// directory behind).
TEST(CliTest, OutputThatCannotBeWrittenEndsTheRunWithExitOne) {
  // No event log is asked for here, so the summary is what fails.
  const Outcome full = runSim("--scene game --seconds 0.2", " >/dev/full");
  EXPECT_EQ(full.code, 1) << full.output;
  EXPECT_NE(full.output.find("cannot write the summary to standard output: No space left"),
            std::string::npos)
      << full.output;

  TempDir dir;
  const char* build = std::getenv("HOOPS_BUILD_DIR");
  const auto err = dir.path() / "err.txt";
  // PIPESTATUS is a bash feature and popen uses sh, hence the inner bash; the single quotes keep
  // sh from expanding it. It yields the exit code of hoops-sim rather than of head, which leaves
  // after one line and so closes the pipe. Standard error goes to a file to be read afterwards,
  // and TMPDIR puts any temporary run directory where the last check looks.
  const std::string command = "bash -c 'TMPDIR=" + dir.path().string() + " " +
                              std::string(build ? build : ".") +
                              "/app/hoops-sim --events - --autoplay --scene game --seconds 60 2>" +
                              err.string() + " | head -n 1 >/dev/null; echo ${PIPESTATUS[0]}'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  char buffer[64] = {};
  ASSERT_TRUE(std::fgets(buffer, sizeof buffer, pipe));
  pclose(pipe);
  std::ifstream errText(err);
  const std::string said((std::istreambuf_iterator<char>(errText)), {});
  // A process killed by SIGPIPE would show as 141 here, 128 plus signal 13.
  EXPECT_EQ(std::string(buffer), "1\n") << "not killed by the closed pipe: " << said;
  EXPECT_NE(said.find("cannot write events to standard output: Broken pipe"), std::string::npos)
      << said;
  // rfind with position 0 returns 0 just when the name starts with the prefix.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind("hoops-run-", 0), 0u) << entry.path();
}

TEST(CliTest, HelpAndVersionListTheOptionsAndExitCodes) {
  const Outcome help = runSim("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* listed : {"--events", "--seconds", "--autoplay", "--version", "Exit codes"}) {
    EXPECT_NE(help.output.find(listed), std::string::npos) << listed;
  }
  const Outcome version = runSim("--version");
  EXPECT_EQ(version.code, 0);
  // Compared whole, so an extra line or a missing newline fails too.
  EXPECT_EQ(version.output, std::string("hoops-sim ") + HOOPS_VERSION + "\n");
}

}  // namespace
