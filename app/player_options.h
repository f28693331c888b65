#pragma once

#include <string>
#include <string_view>

namespace hoops {

/// The player's own choices about how the game plays on this device (sound, music, the
/// window), kept apart from the saved record: losing them costs nothing but a setting.
struct PlayerOptions {
  bool sound = true;
  float volume = 1;  ///< 0 to 1
  bool music = true;
  bool fullscreen = false;
  bool english = false;  ///< the interface in English instead of Chinese
  int windowWidth = 0;   ///< 0: the window's default size
  int windowHeight = 0;

  bool operator==(const PlayerOptions&) const = default;
};

/// Reads options from JSON text; `origin` names it in warnings. Text that is not a JSON object
/// gives the defaults, a member of the wrong type or out of range keeps its default, and an
/// unknown member is ignored, each with a warning in the engine log.
PlayerOptions parsePlayerOptions(std::string_view json, const std::string& origin);

/// The options as the JSON text parsePlayerOptions reads back.
std::string playerOptionsJson(const PlayerOptions& options);

}  // namespace hoops
