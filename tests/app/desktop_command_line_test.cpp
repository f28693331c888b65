/*
 * Checks how hoops' command line becomes either a filled-in options structure or an exit code.
 * Each test goes through parse, which puts the program name in front and returns the parser's
 * variant, and then looks at which alternative it holds. Refusals must also name the offending
 * option on standard error, while help and version print to standard output and end with the
 * normal exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/hoops/command_line.h"

namespace hoops {
namespace {

/// Parses `args` as hoops' command line; the exit code when it ends the program.
std::variant<DesktopCommandLine, int> parse(std::vector<std::string> args) {
  args.insert(args.begin(), "hoops");
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, so the program name has to be inserted before this
  // loop; changing args afterwards could leave them dangling.
  for (const auto& a : args) argv.push_back(a.c_str());
  return parseDesktopCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopCommandLine, DefaultsOpenAVisibleWindowWithSound) {
  const auto parsed = parse({});
  ASSERT_TRUE(std::holds_alternative<DesktopCommandLine>(parsed));
  const auto& c = std::get<DesktopCommandLine>(parsed);
  EXPECT_EQ(c.desktop.window.width, 540);
  EXPECT_EQ(c.desktop.window.height, 960);
  EXPECT_FALSE(c.desktop.window.hidden);
  EXPECT_FALSE(c.desktop.mute);
  EXPECT_TRUE(c.screenshot.empty());
  // Unset common options are empty, not filled with a default, so the caller can tell whether one
  // was given.
  EXPECT_FALSE(c.common.scenario || c.common.dataDir || c.common.settingsFile || c.common.scene ||
               c.common.eventsPath);
}

TEST(DesktopCommandLine, ReadsEveryOptionInBothSpellings) {
  // The first pass gives "--after 3.5" as two arguments, the second "--after=3.5" as one; both
  // must end in the same values.
  for (const bool joined : {false, true}) {
    const std::vector<std::pair<std::string, std::string>> options = {
        {"--screenshot", "out.png"}, {"--after", "3.5"},       {"--scene", "game"},
        {"--scenario", "s.txt"},     {"--data-dir", "/tmp/d"}, {"--font", "f.ttc"},
        {"--size", "720x1280"},      {"--settings", "s.json"}, {"--events", "e.jsonl"},
    };
    // A bare switch with no value, so it reads the same in both passes.
    std::vector<std::string> args = {"--mute"};
    for (const auto& [flag, value] : options) {
      if (joined) {
        args.push_back(flag + "=" + value);
      } else {
        args.push_back(flag);
        args.push_back(value);
      }
    }
    const auto parsed = parse(args);
    ASSERT_TRUE(std::holds_alternative<DesktopCommandLine>(parsed)) << joined;
    const auto& c = std::get<DesktopCommandLine>(parsed);
    EXPECT_TRUE(c.desktop.mute);
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_DOUBLE_EQ(c.screenshotAfter, 3.5);
    EXPECT_EQ(c.common.scene, "game");
    EXPECT_EQ(c.common.scenario, "s.txt");
    EXPECT_EQ(c.common.dataDir, "/tmp/d");
    EXPECT_EQ(c.common.settingsFile, "s.json");
    EXPECT_EQ(c.common.eventsPath, "e.jsonl");
    EXPECT_EQ(c.desktop.fontFile, "f.ttc");
    EXPECT_EQ(c.desktop.window.width, 720);
    EXPECT_EQ(c.desktop.window.height, 1280);
    // No option in the list asks for a hidden window or for vsync off; both follow from the
    // others.
    EXPECT_TRUE(c.desktop.window.hidden) << "screenshots render offscreen";
    EXPECT_FALSE(c.desktop.window.vsync);
  }
}

TEST(DesktopCommandLine, RefusesWhatItCannotUseWithExitTwo) {
  // Covers an unknown option, a missing value, a number that is not one, negative, not finite or
  // too large, a size with one part, three parts, no width or too few pixels, and a stray word.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},         {"--after"},          {"--after", "soon"}, {"--after", "-1"},
      {"--after", "nan"},  {"--after", "inf"},   {"--after", "4000"}, {"--size", "540"},
      {"--size", "10x10"}, {"--size=540x960x2"}, {"--size", "x960"},  {"--scene"},
      {"stray"},
  };
  for (const auto& args : bad) {
    testing::internal::CaptureStderr();
    const auto parsed = parse(args);
    // The capture ends before the assertions, so a failing one that leaves the test does not leave
    // it open.
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<int>(parsed)) << args[0];
    EXPECT_EQ(std::get<int>(parsed), kExitBadArgument) << args[0];
    // "--size=540x960x2" is cut to "--size"; with no '=' the find gives npos and the whole
    // argument is kept.
    const std::string flag = args[0].substr(0, args[0].find('='));
    EXPECT_NE(said.find(flag), std::string::npos) << "'" << said << "' names " << flag;
  }
}

TEST(DesktopCommandLine, HelpAndVersionEndTheProgramNormally) {
  for (const std::string flag : {"--help", "--version"}) {
    testing::internal::CaptureStdout();
    const auto parsed = parse({flag});
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(std::holds_alternative<int>(parsed)) << flag;
    EXPECT_EQ(std::get<int>(parsed), kExitOk);
    if (flag == "--help") {
      for (const char* listed :
           {"--screenshot", "--scenario", "--events", "--size", "Exit codes"}) {
        EXPECT_NE(said.find(listed), std::string::npos) << listed;
      }
    } else {
      // The version line is compared whole, while the help above is only searched for a few
      // entries, so its wording can change freely.
      EXPECT_EQ(said, std::string("hoops ") + HOOPS_VERSION + "\n");
    }
  }
}

}  // namespace
}  // namespace hoops
