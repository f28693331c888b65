#include "progress/player_record.h"

#include <limits>

namespace progress {

std::string buyKey(std::uint32_t skinIndex) { return "Buy" + std::to_string(skinIndex); }

std::int32_t readBuy(const engine::PreferenceStore& store, std::uint32_t skinIndex) {
  return store.getInt(buyKey(skinIndex), 0);
}

void writeBuy(engine::PreferenceStore& store, std::uint32_t skinIndex, std::int32_t value) {
  store.setInt(buyKey(skinIndex), value);
}

LastTimeRead readLastTime(const engine::PreferenceStore& store) {
  LastTimeRead out;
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
  const std::int32_t count = read(store, keys::videoadviewcount);
  // Saturates instead of overflowing; two billion videos will not be watched on one install.
  const std::int32_t next = count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
  write(store, keys::videoadviewcount, next);
  return next;
}

}  // namespace progress
