#include "app/sim/scenario.h"

#include <gtest/gtest.h>

namespace {

sim::Scenario parseOk(const std::string& text) {
  auto r = sim::parseScenario(text, "s.txt");
  if (auto* e = std::get_if<sim::ScenarioError>(&r)) ADD_FAILURE() << e->message;
  return std::get_if<sim::Scenario>(&r) ? std::get<sim::Scenario>(r) : sim::Scenario{};
}

TEST(ScenarioTest, ReadsSetUpAndTimedLinesInTimeOrder) {
  const auto s = parseOk(
      "# a comment\n"
      "seed 7\n"
      "clock 2026-12-23 08:00:00\n"
      "scene game\n"
      "host manual\n"
      "screen 540 960\n"
      "pref int Best 12\n"
      "pref text lasttime 2026-12-21 10:00:00\n"
      "at 2.5 host showAdCb {\"code\":0, \"note\":\"#not a comment\"}\n"
      "at 1 press 540 300\n"
      "at 1 release 540 900\n"
      "at 3 call GameManager StartNextLevel\n"
      "at 4 shoot miss\n");
  EXPECT_EQ(s.seed, 7u);
  EXPECT_EQ(s.clock->toString(), "2026-12-23 08:00:00");
  EXPECT_EQ(*s.scene, "game");
  EXPECT_TRUE(*s.manualHost);
  EXPECT_EQ(s.screen->first, 540.0f);
  ASSERT_EQ(s.prefs.size(), 2u);
  EXPECT_EQ(s.prefs[1].textValue, "2026-12-21 10:00:00");
  ASSERT_EQ(s.timed.size(), 5u);
  EXPECT_EQ(s.timed[0].command, "press") << "sorted by time, file order for ties";
  EXPECT_EQ(s.timed[1].command, "release");
  EXPECT_EQ(s.timed[2].args[1], "{\"code\":0, \"note\":\"#not a comment\"}");
  EXPECT_EQ(s.timed[2].line, 9);
  EXPECT_EQ(s.lastTime(), 4.0);
}

TEST(ScenarioTest, ReportsTheFirstBadLineWithItsNumber) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"seed x\n", "s.txt:1: 'seed' needs a non-negative whole number"},
      {"\n\nat -1 back\n", "s.txt:3: 'at' needs a time in seconds, not '-1'"},
      {"at 1 jump\n", "s.txt:1: unknown command 'jump'"},
      {"at 1 press 10\n", "s.txt:1: 'press' takes 2 arguments, got 1"},
      {"at 1 move a b\n", "s.txt:1: 'move' needs two numbers, not 'a'"},
      {"at 1 shoot hard\n", "s.txt:1: 'shoot' takes nothing or 'miss'"},
      {"clock 2026-02-30 10:00:00\n", "s.txt:1: 'clock' needs YYYY-MM-DD HH:MM:SS"},
      {"pref int Best 99999999999\n", "s.txt:1: 'pref int' needs a 32-bit whole number"},
      {"host sometimes\n", "s.txt:1: 'host' is 'auto' or 'manual'"},
      {"at 1 host showAdCb\n", "s.txt:1: 'host' needs a callback name and a message"},
      {"frobnicate\n", "s.txt:1: unknown line 'frobnicate'"},
      {"seed 1\nat 2 back now\nat x y\n", "s.txt:2: 'back' takes 0 arguments, got 1"},
  };
  for (const auto& c : cases) {
    auto r = sim::parseScenario(c.text, "s.txt");
    ASSERT_TRUE(std::holds_alternative<sim::ScenarioError>(r)) << c.text;
    EXPECT_EQ(std::get<sim::ScenarioError>(r).message, c.message);
  }
}

}  // namespace
