#include "app/sim/event_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sim/run_support.h"

namespace {

using testing_support::TempDir;

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A log bound for the null device builds no lines, but the run's summary is the same as for a
// file: both come from the events.
TEST(EventLog, TheNullDeviceGetsNoLinesButTheSummaryIsKept) {
  TempDir dir;
  const std::string file = (dir.path() / "events.jsonl").string();
  for (const std::string& path : {std::string("/dev/null"), file}) {
    SCOPED_TRACE(path);
    std::string error;
    auto log = sim::EventLog::open(path, error);
    ASSERT_TRUE(log) << error;
    log->onEvent(0.5, 30, "scene", {{"name", "game"}});
    log->onEvent(1.0, 60, "text", {{"obj", "Score"}, {"text", "12"}});
    EXPECT_TRUE(log->finish()) << log->failure();
    EXPECT_EQ(log->scenesVisited(), std::vector<std::string>{"game"});
    EXPECT_EQ(log->lastText("Score"), "12");
  }
  const std::string lines = readAll(file);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
  EXPECT_NE(lines.find("\"ev\":\"text\""), std::string::npos) << lines;
}

}  // namespace
