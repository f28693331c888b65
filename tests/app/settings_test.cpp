#include "app/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsTest, FileValuesOverrideTheDefaults) {
  const auto s = hoops::parseSettings(
      R"({"publisherBase":"https://pub.test","channelId":"ch-9","videoSeconds":1.5,"videoOutcome":"fail5"})",
      "settings.json");
  EXPECT_EQ(s.links.publisherBase, "https://pub.test");
  EXPECT_EQ(s.links.appStorePage, shell::LinkSettings{}.appStorePage);
  EXPECT_EQ(s.host.channelId, "ch-9");
  EXPECT_EQ(s.host.videoSeconds, 1.5);
  EXPECT_EQ(s.host.videoOutcome, host::VideoOutcome::Fail5);
}

TEST(SettingsTest, BadValuesKeepTheirDefaultsAndTheRestStillApplies) {
  const hoops::Settings defaults;
  const struct {
    const char* json;
    bool channelApplied;
  } cases[] = {
      {"not json", false},
      {"[1,2]", false},
      {R"({"videoSeconds":"long","channelId":"ok"})", true},
      {R"({"videoSeconds":-3,"channelId":"ok"})", true},
      {R"({"videoOutcome":"maybe","channelId":"ok"})", true},
  };
  for (const auto& c : cases) {
    const auto s = hoops::parseSettings(c.json, "f");
    EXPECT_EQ(s.host.videoSeconds, defaults.host.videoSeconds) << c.json;
    EXPECT_EQ(s.host.videoOutcome, defaults.host.videoOutcome) << c.json;
    EXPECT_EQ(s.host.channelId, c.channelApplied ? "ok" : defaults.host.channelId) << c.json;
  }
}

TEST(SettingsTest, AMissingFileIsTheDefaults) {
  const auto s = hoops::loadSettings("/nonexistent/hoops/settings.json");
  EXPECT_EQ(s.host.channelId, hoops::Settings{}.host.channelId);
}

}  // namespace
