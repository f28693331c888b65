#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clock/date_time.h"
#include "engine/clock/wall_clock.h"
#include "engine/prefs/preference_store.h"

// The saved player record: every preference key the game keeps between runs, with its type and
// the value a reader gets while the key is absent. Components read and write keys only through
// these, so a key's name, type and default are written down once.
namespace progress {

/// An integer key that the game reads back, with the value read while it is absent and the
/// values it can hold; a stored value outside them is damage and reads as the fallback.
struct IntKey {
  std::string_view name;
  std::int32_t fallback;
  std::int32_t min = 0;
  std::int32_t max = std::numeric_limits<std::int32_t>::max();
};

/// A flag the game writes as 0 or 1 and decides on as "0 or not 0".
struct FlagKey {
  std::string_view name;
};

/// An integer key that is written for the record but that nothing reads.
struct WrittenIntKey {
  std::string_view name;
};

/// A text key, with the value read while it is absent.
struct TextKey {
  std::string_view name;
  std::string_view fallback;
};

namespace keys {
inline constexpr IntKey Best{"Best", 0};                          ///< weekly best score
inline constexpr std::string_view lasttime = "lasttime";          ///< see readLastTime
inline constexpr FlagKey mondaymark{"mondaymark"};                ///< Monday renewal done
inline constexpr WrittenIntKey Canunlocknext{"Canunlocknext"};    ///< 1 at every weekly renewal
inline constexpr WrittenIntKey life{"life"};                      ///< lives after the last change
inline constexpr IntKey videoadviewcount{"videoadviewcount", 0};  ///< rewarded videos, ever
inline constexpr IntKey player{"player", 0};  ///< selected ball skin; the store bounds the index
inline constexpr WrittenIntKey Coin{"Coin"};  ///< budget after the last buy
inline constexpr TextKey channelId{"channelId", ""};  ///< the SDK's channel id
inline constexpr FlagKey Useragree{"Useragree"};      ///< agreement accepted
}  // namespace keys

/// How each key of the record is merged with what another copy of the game (a second window or
/// tab) stored meanwhile: the weekly best only rises within its week (a renewal, which writes a
/// new "lasttime", lowers it), consent and owned skins are never taken back, and every copy's
/// rewarded videos are counted.
engine::KeyMerge mergeRule(std::string_view key);

/// The stored integer, or the key's fallback while it is absent, holds a text or holds a value
/// outside the key's range (logged as a warning: only a damaged record holds one).
std::int32_t read(const engine::PreferenceStore& store, const IntKey& key);
/// Writes an integer key.
inline void write(engine::PreferenceStore& store, const IntKey& key, std::int32_t value) {
  store.setInt(key.name, value);
}
/// The stored flag, 0 while it is absent or holds a text. A value other than 0 or 1 is logged as
/// a warning and read as it is: the rules ask only whether it is 0, so a damaged flag decides
/// as its own value says and nothing is renewed or asked again because of it.
std::int32_t read(const engine::PreferenceStore& store, const FlagKey& key);
/// Writes a flag.
inline void write(engine::PreferenceStore& store, const FlagKey& key, std::int32_t value) {
  store.setInt(key.name, value);
}
/// Writes an integer key that nothing reads.
inline void write(engine::PreferenceStore& store, const WrittenIntKey& key, std::int32_t value) {
  store.setInt(key.name, value);
}
/// The stored text, or the key's fallback while it is absent or holds an integer.
inline std::string read(const engine::PreferenceStore& store, const TextKey& key) {
  return store.getString(key.name, key.fallback);
}
/// Writes a text key.
inline void write(engine::PreferenceStore& store, const TextKey& key, std::string_view value) {
  store.setString(key.name, value);
}

/// "Buy" immediately followed by the skin index in decimal (no sign, no leading zeros).
std::string buyKey(std::uint32_t skinIndex);
/// The skin's owned flag ("Buy" + index, read as a flag): 1 owned, 0 while its key is absent.
std::int32_t readBuy(const engine::PreferenceStore& store, std::uint32_t skinIndex);
/// Writes the owned flag of one skin.
void writeBuy(engine::PreferenceStore& store, std::uint32_t skinIndex, std::int32_t value);

/// "lasttime" as read back.
struct LastTimeRead {
  bool present = false;                     ///< the key exists
  std::optional<engine::LocalDateTime> at;  ///< set only when the stored text is a date-time
  std::string text;                         ///< the stored text, for the caller's failure log
  /// The key exists but holds no readable date-time.
  bool unparseable() const { return present && !at; }
};

/// Reads "lasttime"; a text that is not a date-time comes back unparseable, never as a date.
LastTimeRead readLastTime(const engine::PreferenceStore& store);
/// Writes the clock's current local date-time to "lasttime" and returns the instant written.
engine::LocalDateTime writeLastTime(engine::PreferenceStore& store, const engine::WallClock& clock);

/// Counts one rewarded video in "videoadviewcount" (read with 0, plus 1, written back) and
/// returns the new count.
std::int32_t countRewardedVideo(engine::PreferenceStore& store);

}  // namespace progress
