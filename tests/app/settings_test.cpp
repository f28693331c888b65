/*
 * Covers the settings from JSON text to the loaded file. Parsing is forgiving: a bad or unknown
 * entry is warned about and skipped, and the other entries still apply. Loading is stricter: it
 * returns either settings or an error, and only a missing file that was not named by the user
 * counts as plain defaults. The log lines captured in each case show that a problem is reported
 * once.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/events/log.h"
#include "tests/support/logged_lines.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;
using Warnings = testing_support::LoggedLines;

/// Every member of the settings, so that a comparison misses none.
auto members(const hoops::Settings& s) {
  // The tuple holds references, so it is valid only as long as the settings it was made from. A
  // temporary passed inside an EXPECT_EQ lasts until that comparison is done. A new member has to
  // be added here by hand, or the comparison will miss it.
  return std::tie(s.links.publisherBase, s.links.appStorePage, s.host.channelId,
                  s.host.videoSeconds, s.host.videoOutcome, s.host.automatic, s.host.autoConfirm,
                  s.host.sheetSeconds, s.host.moreGamesUrl, s.host.dataDir);
}

TEST(SettingsTest, FileValuesOverrideTheDefaults) {
  const auto s = hoops::parseSettings(
      R"({"publisherBase":"https://pub.test","channelId":"ch-9","videoSeconds":1.5,"videoOutcome":"fail5"})",
      "settings.json");
  EXPECT_EQ(s.links.publisherBase, "https://pub.test");
  // The text leaves this key out, so the built-in default must remain.
  EXPECT_EQ(s.links.appStorePage, shell::LinkSettings{}.appStorePage);
  EXPECT_EQ(s.host.channelId, "ch-9");
  EXPECT_EQ(s.host.videoSeconds, 1.5);
  EXPECT_EQ(s.host.videoOutcome, host::VideoOutcome::Fail5);
}

TEST(SettingsTest, BadValuesKeepTheirDefaultsAndTheRestStillApplies) {
  const hoops::Settings defaults;
  // The first two texts are not a JSON object, so even the channel is lost. In the rest only the
  // video entry is wrong: a string, a negative number, a number far out of range or an unknown
  // outcome. The "ok" beside it must still be applied.
  const struct {
    const char* json;
    bool channelApplied;
  } cases[] = {
      {"not json", false},
      {"[1,2]", false},
      {R"({"videoSeconds":"long","channelId":"ok"})", true},
      {R"({"videoSeconds":-3,"channelId":"ok"})", true},
      {R"({"videoSeconds":1e300,"channelId":"ok"})", true},
      {R"({"videoOutcome":"maybe","channelId":"ok"})", true},
  };
  for (const auto& c : cases) {
    Warnings warnings;
    const auto s = hoops::parseSettings(c.json, "f");
    EXPECT_EQ(s.host.videoSeconds, defaults.host.videoSeconds) << c.json;
    EXPECT_EQ(s.host.videoOutcome, defaults.host.videoOutcome) << c.json;
    EXPECT_EQ(s.host.channelId, c.channelApplied ? "ok" : defaults.host.channelId) << c.json;
    // A text that is unusable as a whole also gives one warning, not one per setting.
    EXPECT_EQ(warnings.lines.size(), 1u) << c.json;
  }
}

TEST(SettingsTest, UnknownKeysAreWarnedWithTheNearestKnownName) {
  // Names are matched exactly, so "appstorepage" is unknown although only its capitals differ, but
  // the suggestion still finds it. "volume" is close to no known name and gets no suggestion.
  const struct {
    const char* key;
    const char* warning;
  } cases[] = {
      {"chanelId", "f: unknown setting 'chanelId' ignored (did you mean 'channelId'?)"},
      {"VideoSecs", "f: unknown setting 'VideoSecs' ignored (did you mean 'videoSeconds'?)"},
      {"appstorepage", "f: unknown setting 'appstorepage' ignored (did you mean 'appStorePage'?)"},
      {"volume", "f: unknown setting 'volume' ignored"},
  };
  for (const auto& c : cases) {
    Warnings warnings;
    const auto s =
        hoops::parseSettings(std::string(R"({"channelId":"kept",")") + c.key + R"(":"x"})", "f");
    // For the key "volume" the text is {"channelId":"kept","volume":"x"}: one known key, then the
    // unknown one.
    EXPECT_EQ(s.host.channelId, "kept") << "the known keys still apply";
    EXPECT_EQ(warnings.lines, std::vector<std::string>{c.warning});
  }
}

TEST(SettingsTest, AMissingFileIsTheDefaultsOnlyWhenItWasNotNamed) {
  TempDir dir;
  const auto missing = dir.path() / "settings.json";
  const auto loaded = hoops::loadSettings(missing, hoops::SettingsFile::Default);
  ASSERT_TRUE(std::holds_alternative<hoops::Settings>(loaded));
  EXPECT_EQ(members(std::get<hoops::Settings>(loaded)), members(hoops::Settings{}));

  // The same missing path is an error once the caller says it was named, since defaults would hide
  // a mistyped path.
  const auto named = hoops::loadSettings(missing, hoops::SettingsFile::Named);
  ASSERT_TRUE(std::holds_alternative<hoops::SettingsError>(named));
  EXPECT_EQ(std::get<hoops::SettingsError>(named).message,
            missing.string() + ": cannot read the settings: no such file");
}

TEST(SettingsTest, AFileThatCannotBeReadIsAnErrorEvenWhenNotNamed) {
  TempDir dir;
  const auto big = dir.path() / "big.json";
  // One byte above the limit is the smallest size that must be refused.
  std::ofstream(big) << std::string(hoops::kMaxSettingsBytes + 1, ' ');
  // Each of these paths exists, so none may pass as a missing file. /dev/zero never reaches an
  // end, so reading it to the end would never finish.
  const struct {
    std::filesystem::path file;
    const char* says;
  } cases[] = {
      {dir.path(), "a directory"},
      {big, "too large"},
      {"/dev/zero", "a device"},
  };
  for (const auto& c : cases) {
    for (const auto kind : {hoops::SettingsFile::Named, hoops::SettingsFile::Default}) {
      const auto loaded = hoops::loadSettings(c.file, kind);
      ASSERT_TRUE(std::holds_alternative<hoops::SettingsError>(loaded)) << c.file;
      // Only the reason is compared, as the rest of the message depends on the path.
      EXPECT_NE(std::get<hoops::SettingsError>(loaded).message.find(c.says), std::string::npos)
          << std::get<hoops::SettingsError>(loaded).message;
    }
  }
}

TEST(SettingsTest, AFileWithAByteOrderMarkIsRead) {
  TempDir dir;
  const auto file = dir.path() / "settings.json";
  // EF BB BF is the UTF-8 byte order mark, which has to be skipped before the JSON begins. The
  // brace after \xBF is no hex digit, so the escape ends there.
  std::ofstream(file) << "\xEF\xBB\xBF{\"channelId\":\"bom\"}";
  const auto loaded = hoops::loadSettings(file, hoops::SettingsFile::Named);
  ASSERT_TRUE(std::holds_alternative<hoops::Settings>(loaded));
  EXPECT_EQ(std::get<hoops::Settings>(loaded).host.channelId, "bom");
}

}  // namespace
