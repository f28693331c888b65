/*
 * Moves the saved player record between a preference store and the game, checking integers and
 * flags as they are read. A damaged integer is logged but not repaired: it stays stored until a
 * write replaces it. Nothing is cached, so each read goes to the store again.
 */
#include "progress/player_record.h"

#include <limits>

#include "engine/events/log.h"

namespace progress {

std::int32_t read(const engine::PreferenceStore& store, const IntKey& key) {
  const std::int32_t value = store.getInt(key.name, key.fallback);
  if (value >= key.min && value <= key.max) return value;
  engine::log::warning("preferences: stored \"" + std::string(key.name) + "\" is " +
                       std::to_string(value) + ", outside " + std::to_string(key.min) + " to " +
                       std::to_string(key.max) + "; reading " + std::to_string(key.fallback));
  return key.fallback;
}

// The "Buy" test goes by prefix so that one rule covers the key of each skin, "Buy0" as well as
// "Buy12"; a new key starting with those letters would fall under it too.
engine::KeyMerge mergeRule(std::string_view key) {
  using engine::MergeRule;
  if (key == keys::Best.name) return {MergeRule::highestInPeriod, keys::lasttime};
  if (key == keys::Useragree.name || key.starts_with("Buy")) return {MergeRule::highest, {}};
  if (key == keys::videoadviewcount.name) return {MergeRule::counted, {}};
  return {};
}

std::int32_t read(const engine::PreferenceStore& store, const FlagKey& key) {
  const std::int32_t value = store.getInt(key.name, 0);
  if (value != 0 && value != 1) {
    engine::log::warning("preferences: stored \"" + std::string(key.name) + "\" is " +
                         std::to_string(value) + ", neither 0 nor 1; it counts as set");
  }
  return value;
}

std::string buyKey(std::uint32_t skinIndex) { return "Buy" + std::to_string(skinIndex); }

std::int32_t readBuy(const engine::PreferenceStore& store, std::uint32_t skinIndex) {
  // FlagKey only views its name, so this local owns the characters until the read returns.
  const std::string name = buyKey(skinIndex);
  return read(store, FlagKey{name});
}

void writeBuy(engine::PreferenceStore& store, std::uint32_t skinIndex, std::int32_t value) {
  store.setInt(buyKey(skinIndex), value);
}

LastTimeRead readLastTime(const engine::PreferenceStore& store) {
  LastTimeRead out;
  // Asked first, because the text alone cannot tell an absent key from a stored empty one.
  out.present = store.hasKey(keys::lasttime);
  if (!out.present) return out;
  // An integer under this key reads as the empty text, which is unparseable like any other.
  out.text = store.getString(keys::lasttime, "");
  out.at = engine::LocalDateTime::parse(out.text);
  return out;
}

engine::LocalDateTime writeLastTime(engine::PreferenceStore& store,
                                    const engine::WallClock& clock) {
  const engine::LocalDateTime now = clock.now();
  store.setString(keys::lasttime, now.toString());
  return now;
}

std::int32_t countRewardedVideo(engine::PreferenceStore& store) {
  // A damaged count such as -4 reads as 0 here, so the call then stores and returns 1.
  const std::int32_t count = read(store, keys::videoadviewcount);
  // Saturates instead of overflowing; two billion videos will not be watched on one install.
  const std::int32_t next = count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
  write(store, keys::videoadviewcount, next);
  return next;
}

}  // namespace progress
