/*
 * Plays two scenario files through the runner in one data directory and checks the logged events.
 * The first run starts with empty data and goes from the splash screen to a finished game; the
 * second finds what the first one saved. Scene order is compared exactly, while single effects are
 * looked up with hasEvent or by iterator when their frames matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sim/run_support.h"

namespace {

using testing_support::runScenario;
using testing_support::TempDir;

// True when one event holds all the keys of `subset` with equal values; its other keys, such as
// frame and time, are ignored. The key is tested before it is read because indexing a constant
// JSON object needs the key to exist.
bool hasEvent(const std::vector<nlohmann::json>& events, const nlohmann::json& subset) {
  return std::any_of(events.begin(), events.end(), [&](const nlohmann::json& e) {
    for (auto it = subset.begin(); it != subset.end(); ++it) {
      if (!e.contains(it.key()) || e[it.key()] != it.value()) return false;
    }
    return true;
  });
}

TEST(FlowTest, AFreshPlayerGoesThroughTheWholeAppAndASecondRunSkipsTheConsent) {
  TempDir data;
  const auto first = runScenario("full_flow.txt", data.path());
  ASSERT_EQ(first.code, 0);
  EXPECT_EQ(first.scenes(),
            (std::vector<std::string>{"splash", "login", "start", "game", "game", "start"}));

  // Consent is written and made durable at once.
  const auto prefs = first.of("pref");
  // `of` returns a new vector on each call, so the result is kept in a local to let both iterators
  // belong to the same one.
  const auto consent = std::find_if(prefs.begin(), prefs.end(),
                                    [](const auto& e) { return e["key"] == "Useragree"; });
  ASSERT_NE(consent, prefs.end());
  const auto flushes = first.of("flush");
  ASSERT_FALSE(flushes.empty());
  // Equal frame numbers show that the first flush happened in the frame that stored the consent.
  EXPECT_EQ(flushes.front()["f"], (*consent)["f"]);

  // The SDK login, its role report and the skin chosen in the store.
  EXPECT_TRUE(
      hasEvent(first.events, {{"ev", "host"}, {"method", "SDK_Login"}, {"args", {"DEFAULT"}}}));
  EXPECT_TRUE(hasEvent(first.events, {{"ev", "host"}, {"method", "SDK_GameRoleLogin"}}));
  EXPECT_TRUE(hasEvent(first.events, {{"ev", "pref"}, {"key", "player"}, {"value", 0}}));

  // The bot's baskets, then time runs out below the target: the continue offer is declined and
  // the game ends, its menu rising 0.2 s after the banner.
  EXPECT_TRUE(
      hasEvent(first.events, {{"ev", "text"}, {"obj", "scoreLabel"}, {"text", "当前分数:6"}}));
  EXPECT_TRUE(hasEvent(first.events, {{"ev", "text"}, {"obj", "timeLabel"}, {"text", "00:00"}}));
  EXPECT_TRUE(hasEvent(first.events, {{"ev", "active"}, {"obj", "continuspanel"}, {"on", true}}));
  EXPECT_TRUE(hasEvent(first.events, {{"ev", "sound"}, {"clip", "gameoverSound"}}));
  const auto active = first.of("active");
  const auto banner = std::find_if(active.begin(), active.end(), [](const auto& e) {
    return e["obj"] == "gameoverPanel" && e["on"] == true;
  });
  const auto menu = std::find_if(active.begin(), active.end(), [](const auto& e) {
    return e["obj"] == "gameovermenuPanel" && e["on"] == true;
  });
  ASSERT_NE(banner, active.end());
  ASSERT_NE(menu, active.end());
  // At 60 frames a second, 0.2 s is 0.2 * 60 = 12 frames.
  EXPECT_EQ((*menu)["f"].get<int>() - (*banner)["f"].get<int>(), 12);

  // Reusing the directory is what makes this a returning player; with a new one the consent would
  // be asked for again.
  const auto second = runScenario("second_run.txt", data.path());
  ASSERT_EQ(second.code, 0);
  EXPECT_EQ(second.scenes(), (std::vector<std::string>{"splash", "login", "start"}));
  // No write of the consent key means it was not given a second time, yet the SDK login below
  // still takes place.
  EXPECT_FALSE(hasEvent(second.events, {{"ev", "pref"}, {"key", "Useragree"}}));
  EXPECT_TRUE(hasEvent(second.events, {{"ev", "host"}, {"method", "SDK_Login"}}));
}

}  // namespace
