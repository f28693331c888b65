#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sim/run_support.h"

namespace {

using testing_support::runScenarioText;
using testing_support::TempDir;

// Each line's first effect, found in the event log: it carries the frame in which the line
// ran, the first whose time is at least the line's, whatever kind of line it is.
TEST(DriverTest, EveryTimedLineActsInTheFrameItIsDueIn) {
  TempDir data;
  const auto run = runScenarioText(
      "scene login\n"
      "host manual\n"
      "at 0.5 call ADManager login\n"
      "at 0.75 tap nowhere\n"
      "at 1 call nobody op\n"
      "at 1.5 host getChannelIdCb {\"code\":0,\"data\":\"{\\\"channelId\\\":\\\"c\\\"}\"}\n"
      "at 1.99 back\n"
      "at 2.5 quit\n",
      data.path());
  ASSERT_EQ(run.code, 0);
  const struct {
    nlohmann::json effect;
    int frame;
  } cases[] = {
      {{{"ev", "host"}, {"method", "SDK_Login"}}, 30},
      {{{"ev", "log"}, {"text", "s.txt:4: nothing active called 'nowhere' to tap"}}, 45},
      {{{"ev", "log"}, {"text", "s.txt:5: no active object 'nobody' to call"}}, 60},
      {{{"ev", "message"}, {"method", "getChannelIdCb"}}, 90},
      {{{"ev", "host"}, {"method", "SDK_Exit"}}, 120},  // 1.99 s falls in frame 120 (2.0 s)
      {{{"ev", "quit"}}, 150},
  };
  for (const auto& c : cases) {
    const auto found = std::find_if(run.events.begin(), run.events.end(), [&](const auto& e) {
      for (const auto& [key, value] : c.effect.items()) {
        if (!e.contains(key) || e[key] != value) return false;
      }
      return true;
    });
    ASSERT_NE(found, run.events.end()) << c.effect.dump();
    EXPECT_EQ((*found)["f"], c.frame) << c.effect.dump();
    EXPECT_NEAR((*found)["t"].get<double>(), c.frame / 60.0, 1e-6) << c.effect.dump();
  }
}

}  // namespace
