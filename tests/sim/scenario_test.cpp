/*
 * Checks the scenario parser on text and the reader on files. Both return a variant holding either
 * a Scenario or a ScenarioError, so the tests settle which one they have before using it. Set-up
 * lines end up in the scenario's own fields, while lines starting with "at" become timed entries
 * with typed commands. Failures are compared by message, since file name and line number are what
 * lead a scenario's writer to the mistake.
 */
#include "app/sim/scenario.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

// Unwraps a successful parse. On an error it records a failure with the parser's message and
// returns an empty Scenario, so the caller always gets a value.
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
      "at 1 release 540 900.5\n"
      "at 3 call GameManager StartNextLevel\n"
      "at 3.5 call LifeManager note two words\n"
      "at 4 shoot miss\n"
      "at 5 clock 2026-12-24 09:30:00\n");
  EXPECT_EQ(s.seed, 7u);
  EXPECT_EQ(s.clock->toString(), "2026-12-23 08:00:00");
  EXPECT_EQ(*s.scene, "game");
  EXPECT_TRUE(*s.manualHost);
  EXPECT_EQ(s.screen->first, 540.0f);
  ASSERT_EQ(s.prefs.size(), 2u);
  // The value of a text preference runs to the end of the line, so the space between date and time
  // belongs to it.
  EXPECT_EQ(s.prefs[1].textValue, "2026-12-21 10:00:00");
  // Later checks index up to 6, so a wrong count has to stop the test here.
  ASSERT_EQ(s.timed.size(), 7u);
  // Sorted by time, file order for ties; every command read into its own type once.
  using namespace sim::command;
  // The 2.5 s line is written before both 1 s lines but must come after them: press and release
  // take places 0 and 1 in file order, and the host answer moves to place 2.
  const auto& press = std::get<Press>(s.timed[0].command);
  EXPECT_EQ(press.point, engine::vec2(540, 300));
  EXPECT_EQ(std::get<Release>(s.timed[1].command).point, engine::vec2(540, 900.5f));
  const auto& answer = std::get<HostAnswer>(s.timed[2].command);
  EXPECT_EQ(answer.callback, "showAdCb");
  // A '#' inside a message starts no comment, and the space after the comma survives, so the JSON
  // is passed on as written.
  EXPECT_EQ(answer.message, "{\"code\":0, \"note\":\"#not a comment\"}");
  EXPECT_EQ(s.timed[2].line, 9);
  const auto& call = std::get<Call>(s.timed[3].command);
  EXPECT_EQ(call.object, "GameManager");
  EXPECT_EQ(call.operation, "StartNextLevel");
  // A call without further words has an empty text; otherwise the remaining words form one text,
  // as in the next check.
  EXPECT_EQ(call.text, "");
  EXPECT_EQ(std::get<Call>(s.timed[4].command).text, "two words");
  EXPECT_TRUE(std::get<Shoot>(s.timed[5].command).miss);
  EXPECT_EQ(std::get<SetClock>(s.timed[6].command).time.toString(), "2026-12-24 09:30:00");
  EXPECT_EQ(s.lastTime(), 5.0);
}

TEST(ScenarioTest, ReportsTheFirstBadLineWithItsNumber) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"seed x\n", "s.txt:1: 'seed' needs a non-negative whole number"},
      {"\n\nat -1 back\n", "s.txt:3: 'at' needs a time from 0 to 86400 seconds, not '-1'"},
      {"at nan back\n", "s.txt:1: 'at' needs a time from 0 to 86400 seconds, not 'nan'"},
      {"at inf back\n", "s.txt:1: 'at' needs a time from 0 to 86400 seconds, not 'inf'"},
      {"at 1e300 back\n", "s.txt:1: 'at' needs a time from 0 to 86400 seconds, not '1e300'"},
      {"at 1 jump\n", "s.txt:1: unknown command 'jump'"},
      {"at 1\n", "s.txt:1: 'at 1' has no command"},
      {"at 1 press 10\n", "s.txt:1: 'press' takes 2 arguments, got 1"},
      {"at 1 move a b\n", "s.txt:1: 'move' needs two numbers, not 'a'"},
      {"at 1 release 1 nan\n", "s.txt:1: 'release' needs two numbers, not 'nan'"},
      {"at 1 shoot hard\n", "s.txt:1: 'shoot' takes nothing or 'miss'"},
      {"at 1 tap\n", "s.txt:1: 'tap' takes 1 argument, got 0"},
      {"at 1 call GameManager\n", "s.txt:1: 'call' needs an object and an operation"},
      {"at 1 clock tomorrow\n", "s.txt:1: 'clock' needs YYYY-MM-DD HH:MM:SS"},
      {"clock 2026-02-30 10:00:00\n", "s.txt:1: 'clock' needs YYYY-MM-DD HH:MM:SS"},
      {"screen 1e30 960\n", "s.txt:1: 'screen' needs a width and height from 1 to 16384"},
      {"screen inf 960\n", "s.txt:1: 'screen' needs two numbers, not 'inf'"},
      {"pref int Best 99999999999\n", "s.txt:1: 'pref int' needs a 32-bit whole number"},
      {"host sometimes\n", "s.txt:1: 'host' is 'auto' or 'manual'"},
      {"at 1 host showAdCb\n", "s.txt:1: 'host' needs a callback name and a message"},
      {"frobnicate\n", "s.txt:1: unknown line 'frobnicate'"},
      {"seed 1\nat 2 back now\nat x y\n", "s.txt:2: 'back' takes 0 arguments, got 1"},
  };
  for (const auto& c : cases) {
    auto r = sim::parseScenario(c.text, "s.txt");
    // Must stop the test on a wrong alternative, as std::get would throw in the next line.
    ASSERT_TRUE(std::holds_alternative<sim::ScenarioError>(r)) << c.text;
    EXPECT_EQ(std::get<sim::ScenarioError>(r).message, c.message);
  }
}

TEST(ScenarioTest, AFileIsReadWithItsByteOrderMarkSkippedAndWithinItsSize) {
  testing_support::TempDir dir;
  const auto marked = dir.path() / "marked.txt";
  // Unless the three mark bytes are skipped, they would stick to the first word and "seed" would
  // not be recognised.
  std::ofstream(marked) << "\xEF\xBB\xBFseed 3\nat 1 back\n";
  auto read = sim::readScenario(marked);
  ASSERT_TRUE(std::holds_alternative<sim::Scenario>(read))
      << std::get<sim::ScenarioError>(read).message;
  EXPECT_EQ(std::get<sim::Scenario>(read).seed, 3u);

  // A directory, a device that never ends and an absent file fail for different reasons but must
  // share the same message start. Reading /dev/zero returns at all only because the reader stops
  // at its size limit.
  for (const std::filesystem::path& bad :
       {dir.path(), std::filesystem::path("/dev/zero"), dir.path() / "missing.txt"}) {
    read = sim::readScenario(bad);
    ASSERT_TRUE(std::holds_alternative<sim::ScenarioError>(read)) << bad;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this prefix.
    EXPECT_EQ(std::get<sim::ScenarioError>(read).message.rfind(
                  bad.string() + ": cannot read the scenario: ", 0),
              0u)
        << std::get<sim::ScenarioError>(read).message;
  }
}

}  // namespace
