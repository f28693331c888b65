// hoops-sim on a record that cannot be written: the run says which changes were lost and exits
// 1, the event log carries the on-screen notice, and once space is back the same run saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/prefs/record_files.h"
#include "tests/prefs/small_mount.h"
#include "tests/support/temp_dir.h"

// POSIX leaves this declaration to the program. It is passed on so that the child runs with the
// test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct SimRun {
  // Stays -1 if the program could not be started or was ended by a signal, a value no exit status
  // can take.
  int code = -1;
  std::string err;
};

SimRun runProgram(const std::string& program, const std::vector<std::string>& args,
                  const fs::path& errFile) {
  // A std::string must not be built from a null pointer, so the tests assert that HOOPS_BUILD_DIR
  // is set before they get here.
  std::vector<std::string> argv{std::string(std::getenv("HOOPS_BUILD_DIR")) + "/app/" + program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // These pointers lead into the strings of `argv`, which must not change until the child has been
  // started. The list ends with a null pointer, as posix_spawn requires.
  for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Truncated on each run, so the text read back belongs to this run alone even when a test reuses
  // the file.
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  SimRun out;
  pid_t pid = 0;
  if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) out.code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  out.err = prefs_test::readBytes(errFile);
  return out;
}

SimRun runSim(const std::vector<std::string>& args, const fs::path& errFile) {
  return runProgram("hoops-sim", args, errFile);
}

TEST(SimOnAFullDisk, NamesTheUnsavedChangesAndExitsOne) {
  ASSERT_TRUE(std::getenv("HOOPS_BUILD_DIR")) << "run through CTest";
  testing_support::TempDir work;
  const fs::path disk = work / "disk";
  fs::create_directory(disk);
  const prefs_test::SmallMount mount(disk);
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << mount.error();
  // The scenario, the error text and the events lie outside the small mount, so they can still be
  // written when it is full.
  const fs::path scenario = work / "consent.txt";
  prefs_test::writeBytes(scenario, "pref int Useragree 1\nscene game\n");
  const fs::path err = work / "stderr.txt";
  const fs::path events = work / "events.jsonl";
  const std::vector<std::string> args{"--data-dir", disk.string(),   "--seconds",      "0.5",
                                      "--events",   events.string(), scenario.string()};

  // A run with room to spare must exit 0 first. That ties the 1 expected below to the full disk.
  ASSERT_EQ(runSim({"--data-dir", disk.string(), "--scene", "game", "--seconds", "0.2"}, err).code,
            0);
  mount.fill();
  const SimRun full = runSim(args, err);
  EXPECT_EQ(full.code, 1) << full.err;
  EXPECT_NE(full.err.find("hoops-sim: at exit"), std::string::npos) << full.err;
  EXPECT_NE(full.err.find("Useragree"), std::string::npos) << full.err;
  EXPECT_NE(prefs_test::readBytes(events).find("\"obj\":\"storageNoticeLabel\""), std::string::npos)
      << "the player is told on screen";

  mount.free();
  // The same arguments as in the failed run, so the freed space is the one thing that differs.
  const SimRun freed = runSim(args, err);
  EXPECT_EQ(freed.code, 0) << freed.err;
  EXPECT_EQ(prefs_test::storedCell(disk / "prefs.sqlite",
                                   "SELECT value FROM prefs WHERE key = 'Useragree'"),
            "1");
}

// A picture taken while the record cannot be saved is still a run that lost data.
TEST(SimOnAFullDisk, AScreenshotWhoseRecordWasNotSavedExitsOne) {
  ASSERT_TRUE(std::getenv("HOOPS_BUILD_DIR")) << "run through CTest";
  if (!fs::exists(fs::path(std::getenv("HOOPS_BUILD_DIR")) / "app" / "hoops"))
    GTEST_SKIP() << "no desktop build";
  testing_support::TempDir work;
  const fs::path disk = work / "disk";
  fs::create_directory(disk);
  const prefs_test::SmallMount mount(disk);
  if (!mount.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << mount.error();
  const fs::path err = work / "stderr.txt";
  // Also outside the mount: the picture succeeds while the record fails, and the exit code has to
  // report the record.
  const fs::path shot = work / "shot.png";
  mount.fill();
  const SimRun run = runProgram("hoops",
                                {"--screenshot", shot.string(), "--scene", "game", "--after", "0.5",
                                 "--data-dir", disk.string()},
                                err);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("hoops: at exit"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(shot)) << "the picture itself was written";
}

}  // namespace
