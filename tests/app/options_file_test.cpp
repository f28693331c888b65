/*
 * Saves and loads the player's options through real files in a temporary folder. A saved file must
 * read back equal and without warnings, a damaged one must fall back to defaults member by member
 * with a warning that names the file, and a failed save must leave the previous file as it was.
 */
#include "app/hoops/options_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/events/log.h"
#include "tests/support/logged_lines.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;
using Warnings = testing_support::LoggedLines;

// The temporary stream is closed at the end of the statement, so the text is fully on disk before
// the caller loads it.
void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(OptionsFileTest, WhatThePlayerChoseSurvivesARestart) {
  const TempDir dir;
  const auto file = dir.path() / "hoops" / "options.json";  // its folder is made on the way
  EXPECT_EQ(hoops::loadPlayerOptions(file), hoops::PlayerOptions{});  // first start

  const hoops::PlayerOptions chosen{.sound = false,
                                    .volume = 0.35f,
                                    .music = false,
                                    .fullscreen = true,
                                    .windowWidth = 405,
                                    .windowHeight = 720};
  std::string error;
  ASSERT_TRUE(hoops::savePlayerOptions(file, chosen, error)) << error;
  Warnings warnings;
  EXPECT_EQ(hoops::loadPlayerOptions(file), chosen);
  EXPECT_TRUE(warnings.lines.empty());
  // The save writes to a ".new" file beside the target first; none may be left after a success.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

TEST(OptionsFileTest, ADamagedFileGivesTheDefaultsWithAWarning) {
  const TempDir dir;
  const auto file = dir.path() / "options.json";
  const hoops::PlayerOptions defaults;
  // The first three texts are no JSON object, so nothing is taken from them. In the others a bad
  // member costs only itself: volume 7 is dropped while music false is kept. Width and height
  // count as a pair, so a width of 20 also discards the height of 720.
  const struct {
    const char* text;
    hoops::PlayerOptions expected;
  } cases[] = {
      {"", defaults},
      {"{\"sound\": fal", defaults},
      {"[true]", defaults},
      {R"({"sound":"no","volume":0.5})", {.volume = 0.5f}},
      {R"({"volume":7,"music":false})", {.music = false}},
      {R"({"windowWidth":405})", defaults},  // half a size is no size
      {R"({"windowWidth":20,"windowHeight":720})", defaults},
      {R"({"fullscreen":1,"colour":"red"})", defaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write(file, c.text);
    Warnings warnings;
    EXPECT_EQ(hoops::loadPlayerOptions(file), c.expected);
    ASSERT_FALSE(warnings.lines.empty());
    EXPECT_NE(warnings.lines.front().find(file.string()), std::string::npos);
  }
}

TEST(OptionsFileTest, AnUnwritablePlaceIsAnErrorAndLeavesTheOldFile) {
  const TempDir dir;
  const auto file = dir.path() / "options.json";
  std::string error;
  ASSERT_TRUE(hoops::savePlayerOptions(file, {.volume = 0.5f}, error)) << error;
  // A directory of that name cannot be opened as a file, so the save fails before it touches
  // options.json.
  std::filesystem::create_directory(file.string() + ".new");  // the write's way is blocked
  EXPECT_FALSE(hoops::savePlayerOptions(file, {.sound = false}, error));
  EXPECT_FALSE(error.empty());
  // The refused save carried the default volume, so reading 0.5 shows that the first file is still
  // in place.
  EXPECT_EQ(hoops::loadPlayerOptions(file).volume, 0.5f);
}

}  // namespace
