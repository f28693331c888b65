// hoops-sim runs the first level with the bot shooting: the event log and the saved record
// show a level played through.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"

// POSIX leaves this declaration to the program. Passing it on gives the child the same environment
// as the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Runs a program with its arguments (no shell) and returns its exit status.
int run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // posix_spawn wants non-const pointers. The strings still belong to argv, which outlives the
  // call, and the list must end with a null pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // Takes args[0] as a path without searching PATH, and returns an error number instead of setting
  // errno.
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status; -1 keeps it apart from the statuses 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test gets a simulator run of its own: SetUp plays the scenario and keeps its events in
// lines_ for the helpers to search.
class FirstLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("HOOPS_BUILD_DIR");
    const char* source = std::getenv("HOOPS_SOURCE_DIR");
    ASSERT_TRUE(build && source) << "run through CTest";
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("hoops-first-level-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string events = (dir_ / "events.jsonl").string();
    ASSERT_EQ(run({std::string(build) + "/app/hoops-sim", "--events", events, "--data-dir",
                   (dir_ / "data").string(),
                   std::string(source) + "/tests/game/scenarios/first_level.txt"}),
              0);
    std::ifstream in(events);
    // The log has one JSON object per line; a malformed line throws and so fails the test.
    for (std::string line; std::getline(in, line);) lines_.push_back(nlohmann::json::parse(line));
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> texts(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& e : lines_) {
      if (e["ev"] == "text" && e["obj"] == label) out.push_back(e["text"]);
    }
    return out;
  }
  int count(const std::string& ev, const std::string& key, const std::string& value) const {
    int n = 0;
    // The empty default covers events that lack the key, and each match adds one to the sum.
    for (const auto& e : lines_) n += e["ev"] == ev && e.value(key, std::string()) == value;
    return n;
  }

  fs::path dir_;
  std::vector<nlohmann::json> lines_;
};

TEST_F(FirstLevelTest, TheBotPlaysTheLevelThroughToTheEndOfItsTime) {
  ASSERT_FALSE(lines_.empty());
  const int throws = count("spawn", "obj", "Basketball");
  const int baskets = count("sound", "clip", "hitnetSound");
  // 45 s at one throw every 3 s makes 15, so 14 leaves one to spare.
  EXPECT_GE(throws, 14) << "a throw every 2 to 3 seconds";
  // At most one throw may go without a basket.
  EXPECT_GE(baskets, throws - 1);

  // Each label's first text is the one the scene gives it.
  const auto scores = texts("scoreLabel");
  ASSERT_GE(scores.size(), 2u);
  EXPECT_EQ(scores[1], "当前分数:1");
  // Both size() and substr() count bytes, so the multi-byte prefix is cut exactly.
  const int score = std::stoi(scores.back().substr(std::string("当前分数:").size()));
  EXPECT_GE(score, 15) << "the first level's target is reached";

  const auto combos = texts("comboLabel");
  ASSERT_GE(combos.size(), 3u);
  // Index 0 is the scene's text and index 1 the first basket's, so index 2 belongs to the second.
  EXPECT_EQ(combos[2], "x1") << "the second basket in a row counts one combo";
  EXPECT_GE(count("active", "obj", "comboPanel"), 1) << "and brings the banner";
  const auto bests = texts("bestLabel");
  ASSERT_FALSE(bests.empty());
  // The data folder starts empty, so no earlier best can stand above this run's score.
  EXPECT_EQ(bests.back(), "本周最高:" + std::to_string(score));

  const auto times = texts("timeLabel");
  ASSERT_GE(times.size(), 2u);
  EXPECT_EQ(times[1], "00:45");
  EXPECT_EQ(times.back(), "00:00");
  EXPECT_EQ(count("sound", "clip", "bounsSound"), 1) << "the target reached brings the bonus shot";

  int bestWrites = 0;
  for (const auto& e : lines_) bestWrites += e["ev"] == "pref" && e["key"] == "Best";
  EXPECT_GE(bestWrites, 1);
  // Opened after the simulator has exited. The default of -1 tells a missing entry from a real
  // score.
  engine::PreferenceStore saved(dir_ / "data" / "prefs.sqlite");
  EXPECT_EQ(saved.getInt("Best", -1), score) << "the weekly best is saved";
}

}  // namespace
