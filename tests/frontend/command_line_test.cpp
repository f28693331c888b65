/*
 * Feeds argument lists to parseCommandLine and checks the options that come out, the error text
 * for what it refuses, and the usage text. A filled optional means the arguments were accepted and
 * an empty one that they were refused.
 */
#include "frontend/desktop/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontend {
namespace {

// The parser needs a string for its error in any case, so a local one takes it and is copied out
// only for a caller that asks.
std::optional<CommandLine> parse(std::vector<std::string_view> args, std::string* error = nullptr) {
  std::string e;
  auto c = parseCommandLine(args, e);
  if (error) *error = e;
  return c;
}

TEST(CommandLine, DefaultsOpenAVisibleWindowWithSound) {
  const auto c = parse({});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->desktop.window.width, 540);
  EXPECT_EQ(c->desktop.window.height, 960);
  EXPECT_FALSE(c->desktop.window.hidden);
  EXPECT_FALSE(c->desktop.mute);
  EXPECT_TRUE(c->screenshot.empty());
}

TEST(CommandLine, ReadsEveryOption) {
  const auto c = parse({"--mute", "--screenshot", "out.png", "--after", "3.5", "--scene", "game",
                        "--scenario", "s.txt", "--data-dir", "/tmp/d", "--font", "f.ttc", "--size",
                        "720x1280", "--settings", "s.json"});
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->desktop.mute);
  EXPECT_EQ(c->screenshot, "out.png");
  EXPECT_DOUBLE_EQ(c->screenshotAfter, 3.5);
  EXPECT_EQ(c->scene, "game");
  EXPECT_EQ(c->scenario, "s.txt");
  EXPECT_EQ(c->dataDir, "/tmp/d");
  EXPECT_EQ(c->settings, "s.json");
  EXPECT_EQ(c->desktop.fontFile, "f.ttc");
  EXPECT_EQ(c->desktop.window.width, 720);
  EXPECT_EQ(c->desktop.window.height, 1280);
  // The window is visible by default and no argument here hides it: the screenshot option alone
  // changes that.
  EXPECT_TRUE(c->desktop.window.hidden) << "screenshots render offscreen";
  EXPECT_FALSE(c->desktop.window.vsync);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
  // Covers an unknown option, missing values, a delay that is no number, negative or NaN, and
  // sizes that are too small or lack exactly two parts.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--bogus"},        {"--after"},       {"--after", "soon"}, {"--after", "-1"},
      {"--after", "nan"}, {"--size", "540"}, {"--size", "10x10"}, {"--size", "540x960x2"},
      {"--size", "x960"}, {"--scene"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_NE(error.find(std::string(args[0])), std::string::npos)
        << "'" << error << "' names the argument";
  }
}

TEST(CommandLine, HelpListsTheScreenshotOption) {
  const auto c = parse({"--help"});
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->help);
  EXPECT_NE(usage().find("--screenshot"), std::string::npos);
}

}  // namespace
}  // namespace frontend
