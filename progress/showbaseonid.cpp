/*
 * Switches one object on or off by the channel id kept in the preferences. start only schedules
 * setstatus, which reads the id, tests it against the button or the object list, and applies the
 * result to the object.
 */
#include "progress/showbaseonid.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "progress/player_record.h"

namespace progress {

namespace {
constexpr float kStatusDelaySeconds = 0.5f;
constexpr std::array<std::string_view, 1> kButtonChannels{"2031505701"};
constexpr std::array<std::string_view, 3> kObjectChannels{"2031505701", "2031500401", "2031501001"};

template <std::size_t N>
bool containsAny(std::string_view text, const std::array<std::string_view, N>& channels) {
  return std::any_of(channels.begin(), channels.end(),
                     [text](std::string_view c) { return text.find(c) != std::string_view::npos; });
}

/// A case-sensitive substring test, so an id holding a listed channel inside a longer text counts.
bool showsFor(std::string_view channelId, bool forButton) {
  // An id that holds only the second object channel shows a plain object but hides a button.
  return forButton ? containsAny(channelId, kButtonChannels)
                   : containsAny(channelId, kObjectChannels);
}

}  // namespace

void showbaseonid::start() { invoke("setstatus", kStatusDelaySeconds); }

void showbaseonid::setstatus() {
  id = read(app().prefs(), keys::channelId);
  // An id without a listed channel also acts: it hides the object instead of leaving it as it was.
  if (engine::GameObject* target = uiobj.get()) target->setActive(showsFor(id, isforbutton));
}

const engine::OperationTable& showbaseonid::operations() const {
  static const engine::OperationTable table{HOOPS_OP(showbaseonid, setstatus)};
  return table;
}

}  // namespace progress
