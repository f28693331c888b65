/*
 * Checks how the stored channel id and the isforbutton flag decide whether a target object stays
 * active. open() builds a scene with the target and a separate gate object that refers to it, and
 * uiobjActive() reads the outcome. The decision falls half a second of game time after the start
 * and is not repeated, so the id must be stored before then. The table covers the combinations of
 * id and flag, the remaining tests the timing.
 */
#include "progress/showbaseonid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;

struct ChannelCase {
  std::optional<std::string> stored;  ///< "channelId" as stored; nullopt: never reported
  bool isforbutton;
  bool shown;
};

class ShowbaseonidTest : public AppFixture {
 protected:
  void open(bool isforbutton) {
    load([isforbutton](engine::Scene& s) {
      auto& target = s.create("uiobj");
      // The gate sits on its own object, so switching the target off does not switch off the
      // component that decides.
      auto& gate = s.create("gate").addComponent<progress::showbaseonid>();
      gate.uiobj = &target;
      gate.isforbutton = isforbutton;
    });
  }
  bool uiobjActive() {
    for (const auto& o : app().activeScene().objects()) {
      if (o->name() == "uiobj") return o->activeSelf();
    }
    // A missing object also counts as inactive, so a false result alone does not prove that the
    // object was built.
    return false;
  }
};

class ChannelTable : public ShowbaseonidTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelTable, ShowsTheObjectForItsChannelsOnly) {
  const ChannelCase& c = GetParam();
  // For nullopt the key is never written, which is a different case from a stored empty id.
  if (c.stored) app().prefs().setString("channelId", *c.stored);
  open(c.isforbutton);
  // One second is well past the delay, so the decision has been made.
  seconds(1);
  EXPECT_EQ(uiobjActive(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ChannelTable,
    ::testing::Values(ChannelCase{"2031505701", true, true}, ChannelCase{"2031505701", false, true},
                      ChannelCase{"2031500401", true, false},
                      ChannelCase{"2031500401", false, true},
                      ChannelCase{"2031501001", false, true},
                      ChannelCase{"ch-2031501001-b", false, true},  // inside a longer id
                      ChannelCase{"203150570", true, false},        // a prefix is not the id
                      ChannelCase{"2031999999", false, false}, ChannelCase{"", false, false},
                      ChannelCase{std::nullopt, false, false}));

TEST_F(ShowbaseonidTest, DecidesHalfASecondOfGameTimeAfterTheFirstFrameAndOnlyOnce) {
  app().prefs().setString("channelId", "2031999999");
  open(false);
  seconds(0.4);
  EXPECT_TRUE(uiobjActive()) << "untouched before the delay";
  // Together with the 0.4 seconds above this makes 0.6, just past the half second.
  seconds(0.2);
  EXPECT_FALSE(uiobjActive());
  // The SDK's answer arriving later does not change the decision of this scene start.
  app().prefs().setString("channelId", "2031505701");
  seconds(1);
  EXPECT_FALSE(uiobjActive());
}

TEST_F(ShowbaseonidTest, TheDelayCountsGameTime) {
  app().prefs().setString("channelId", "2031999999");
  open(false);
  app().setTimeScale(0);
  // At time scale 0 these 120 frames add no game time, so the delay has not moved on.
  seconds(2);
  EXPECT_TRUE(uiobjActive());
  app().setTimeScale(1);
  seconds(0.6);
  EXPECT_FALSE(uiobjActive());
}

}  // namespace
