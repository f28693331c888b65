#pragma once

#include <filesystem>

namespace hoops {

/// Where the desktop game keeps the player's saved data: $XDG_DATA_HOME/hoops, else
/// ~/.local/share/hoops. Only the desktop reads these variables; a phone's host hands the game
/// its directory and the runner makes a fresh one.
std::filesystem::path defaultDataDir();

/// The desktop game's settings file: $XDG_CONFIG_HOME/hoops/settings.json, else
/// ~/.config/hoops/settings.json; empty when neither is known.
std::filesystem::path defaultSettingsFile();

}  // namespace hoops
