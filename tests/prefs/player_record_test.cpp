/*
 * Checks how the player's record is laid out over a PreferenceStore: typed keys go through read
 * and write, per-skin flags through readBuy and writeBuy, and the last-played time through its own
 * pair fed by a WallClock. The tests work from both sides, writing through progress and looking at
 * the raw names in the store, or planting raw values and reading them through progress. Each test
 * builds its own store, so nothing carries over between them. Where damaged values matter, stderr
 * is captured around the read to check whether a warning came out.
 */
#include "progress/player_record.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::LocalDateTime;
using engine::PreferenceStore;
namespace keys = progress::keys;

// The store is const, so these reads compile only while reading needs no write access: defaults
// are returned, not filled in.
TEST(PlayerRecord, FreshRecordReadsTheDefaults) {
  const PreferenceStore store({});
  EXPECT_EQ(progress::read(store, keys::Best), 0);
  EXPECT_EQ(progress::read(store, keys::mondaymark), 0);
  EXPECT_EQ(progress::read(store, keys::videoadviewcount), 0);
  EXPECT_EQ(progress::read(store, keys::player), 0);
  EXPECT_EQ(progress::read(store, keys::Useragree), 0);
  EXPECT_EQ(progress::read(store, keys::channelId), "");
  for (std::uint32_t skin = 0; skin < 10; ++skin) EXPECT_EQ(progress::readBuy(store, skin), 0);
  EXPECT_FALSE(progress::readLastTime(store).present);
}

// The stored names are the record's format: a renamed constant would orphan saved data.
TEST(PlayerRecord, KeysAreStoredUnderTheirExactNames) {
  PreferenceStore store({});
  // Every integer key gets a different value, so two keys that were swapped or shared one name
  // would show up as a wrong number below.
  progress::write(store, keys::Best, 1);
  progress::write(store, keys::mondaymark, 2);
  progress::write(store, keys::Canunlocknext, 3);
  progress::write(store, keys::life, 4);
  progress::write(store, keys::videoadviewcount, 5);
  progress::write(store, keys::player, 6);
  progress::write(store, keys::Coin, 7);
  progress::write(store, keys::Useragree, 8);
  progress::write(store, keys::channelId, "ch");
  const struct {
    const char* name;
    int value;
  } expected[] = {{"Best", 1}, {"mondaymark", 2},       {"Canunlocknext", 3},
                  {"life", 4}, {"videoadviewcount", 5}, {"player", 6},
                  {"Coin", 7}, {"Useragree", 8}};
  // Looks the values up by literal name instead of through the key constants, which would follow a
  // rename unnoticed. The fallback of -1 matches no expected value, so an absent key cannot pass.
  for (const auto& e : expected) EXPECT_EQ(store.getInt(e.name, -1), e.value) << e.name;
  EXPECT_EQ(store.getString("channelId", ""), "ch");
}

TEST(PlayerRecord, BuyKeyIsPlainDecimal) {
  EXPECT_EQ(progress::buyKey(0), "Buy0");
  EXPECT_EQ(progress::buyKey(9), "Buy9");
  EXPECT_EQ(progress::buyKey(10), "Buy10");
  // The largest index guards against signed formatting, which would turn 4294967295 into -1.
  EXPECT_EQ(progress::buyKey(std::numeric_limits<std::uint32_t>::max()), "Buy4294967295");

  PreferenceStore store({});
  progress::writeBuy(store, 12, 1);
  EXPECT_EQ(store.getInt("Buy12", 0), 1);
  EXPECT_EQ(progress::readBuy(store, 12), 1);
  EXPECT_EQ(progress::readBuy(store, 1), 0) << "Buy1 is a different key from Buy12";
}

TEST(PlayerRecord, LastTimeWritesTheClockAndReadsItBack) {
  PreferenceStore store({});
  engine::WallClock clock;
  const LocalDateTime start{2026, 3, 2, 8, 30, 0};
  clock.setFixed(start);

  EXPECT_EQ(progress::writeLastTime(store, clock), start);
  EXPECT_EQ(store.getString("lasttime", ""), "2026-03-02 08:30:00");
  // The result keeps apart whether something is stored (present) and whether it parsed (at, an
  // optional).
  progress::LastTimeRead read = progress::readLastTime(store);
  EXPECT_TRUE(read.present);
  EXPECT_FALSE(read.unparseable());
  EXPECT_EQ(read.at, start);

  // 5400 steps of 1/60 s make 90 s, so the time moves from 08:30:00 to 08:31:30. 1/60 has no exact
  // binary form, so the summed steps may miss 90 by a hair, yet the written time must land on the
  // whole second.
  for (int i = 0; i < 90 * 60; ++i) clock.advance(1.0 / 60.0);
  EXPECT_EQ(progress::writeLastTime(store, clock), start.plusSeconds(90));
  EXPECT_EQ(progress::readLastTime(store).at, start.plusSeconds(90));
}

TEST(PlayerRecord, UnreadableLastTimeIsReportedNotInvented) {
  struct Case {
    const char* name;
    // Plants the bad value through the raw store, since writeLastTime takes its time from a clock
    // and offers no way to pass one of these.
    void (*store)(PreferenceStore&);
    // The text the read must hand back: the stored string unchanged, or empty when the entry is an
    // integer and has no string to show.
    const char* text;
  };
  const Case cases[] = {
      {"a locale's form", [](PreferenceStore& s) { s.setString("lasttime", "2026/3/2 8:30:00"); },
       "2026/3/2 8:30:00"},
      {"an impossible date",
       [](PreferenceStore& s) { s.setString("lasttime", "2026-02-30 08:30:00"); },
       "2026-02-30 08:30:00"},
      {"an integer", [](PreferenceStore& s) { s.setInt("lasttime", 20260302); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore store({});
    c.store(store);
    const progress::LastTimeRead read = progress::readLastTime(store);
    // A damaged time still counts as present, which lets a caller tell it from a record that never
    // had one.
    EXPECT_TRUE(read.present);
    EXPECT_TRUE(read.unparseable());
    EXPECT_FALSE(read.at.has_value());
    EXPECT_EQ(read.text, c.text);
  }
}

TEST(PlayerRecord, RewardedVideoCountGoesUpByOne) {
  PreferenceStore store({});
  EXPECT_EQ(progress::countRewardedVideo(store), 1);
  EXPECT_EQ(progress::countRewardedVideo(store), 2);
  EXPECT_EQ(store.getInt("videoadviewcount", 0), 2);

  // One more than this would overflow a signed 32-bit integer, which is undefined behaviour in
  // C++, so the count has to stop here.
  store.setInt("videoadviewcount", std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(progress::countRewardedVideo(store), std::numeric_limits<std::int32_t>::max())
      << "saturates rather than overflowing";

  // The text replaces the integer under the same key. Its 7 is not converted: the count goes from
  // 0 to 1, and 1 is stored as an integer again.
  store.setString("videoadviewcount", "7");  // not an integer: counts from the default
  EXPECT_EQ(progress::countRewardedVideo(store), 1);
  EXPECT_EQ(store.getInt("videoadviewcount", 0), 1);
}

// Values the store can hold but the record never writes: a damaged record, read like a missing
// value (with a warning), never passed on to the game.
TEST(PlayerRecord, OutOfRangeValuesReadAsTheDefaultWithAWarning) {
  const struct {
    const char* key;
    std::int32_t stored;
    std::int32_t (*read)(const PreferenceStore&);
  } cases[] = {
      {"Best", -40, [](const PreferenceStore& s) { return progress::read(s, keys::Best); }},
      {"Best", std::numeric_limits<std::int32_t>::min(),
       [](const PreferenceStore& s) { return progress::read(s, keys::Best); }},
      {"videoadviewcount", -1,
       [](const PreferenceStore& s) { return progress::read(s, keys::videoadviewcount); }},
      {"player", -3, [](const PreferenceStore& s) { return progress::read(s, keys::player); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    PreferenceStore store({});
    store.setInt(c.key, c.stored);
    // Capturing starts after the bad value is stored, so the log holds only what the read prints.
    // GoogleTest allows one stderr capture at a time, so each pass must end its own before the
    // next begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.read(store), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[warning]"), std::string::npos) << log;
    // The warning must name both key and value, for example "Best" is -40 with the key in quotes.
    EXPECT_NE(log.find(std::string("\"") + c.key + "\" is " + std::to_string(c.stored)),
              std::string::npos)
        << log;
  }

  PreferenceStore store({});
  // Were the stored value trusted, -9 would count up to -8. It reads as 0 first, so the result is
  // 1.
  store.setInt("videoadviewcount", -9);
  testing::internal::CaptureStderr();
  EXPECT_EQ(progress::countRewardedVideo(store), 1) << "a damaged count starts again from 0";
  // The text is dropped, but the call is needed to end this capture before the next one starts
  // below.
  testing::internal::GetCapturedStderr();

  // The edges of each range are values the game writes, read back without a word.
  store.setInt("Best", std::numeric_limits<std::int32_t>::max());
  store.setInt("mondaymark", 1);
  store.setInt("Buy0", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(progress::read(store, keys::Best), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(progress::read(store, keys::mondaymark), 1);
  EXPECT_EQ(progress::readBuy(store, 0), 1);
  // Comparing with an empty string rules out any output at all, not just lines marked as warnings.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The 0/1 flags are only ever asked "is it 0": a damaged one keeps that reading (so a Monday
// start does not renew a week already renewed, nor consent get asked again), with a warning.
TEST(PlayerRecord, FlagsOutsideZeroAndOneKeepTheirReadingWithAWarning) {
  const struct {
    const char* key;
    std::int32_t stored;
    std::int32_t (*read)(const PreferenceStore&);
  } cases[] = {
      {"mondaymark", 5,
       [](const PreferenceStore& s) { return progress::read(s, keys::mondaymark); }},
      {"Useragree", 2, [](const PreferenceStore& s) { return progress::read(s, keys::Useragree); }},
      {"Useragree", -1,
       [](const PreferenceStore& s) { return progress::read(s, keys::Useragree); }},
      {"Buy4", 5, [](const PreferenceStore& s) { return progress::readBuy(s, 4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    PreferenceStore store({});
    store.setInt(c.key, c.stored);
    testing::internal::CaptureStderr();
    // Unlike the counts above, the stored number itself comes back: a Useragree of -1 reads as -1,
    // which is still not 0.
    EXPECT_EQ(c.read(store), c.stored);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[warning]"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("\"") + c.key + "\" is " + std::to_string(c.stored)),
              std::string::npos)
        << log;
    EXPECT_EQ(store.getInt(c.key, 0), c.stored) << "reading rewrites nothing";
  }

  PreferenceStore store({});
  store.setString("mondaymark", "yes");  // not an integer: read as absent, without a word
  // Zero is the lower edge of the flag range, so it must pass silently just as 1 does.
  store.setInt("Useragree", 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(progress::read(store, keys::mondaymark), 0);
  EXPECT_EQ(progress::read(store, keys::Useragree), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
