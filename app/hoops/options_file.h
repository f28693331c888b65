#pragma once

#include <filesystem>
#include <string>

#include "app/player_options.h"

namespace hoops {

/// The desktop game's options file: $XDG_CONFIG_HOME/hoops/options.json, else
/// ~/.config/hoops/options.json; empty when neither is known. The game writes it, unlike the
/// settings file beside it, which is the player's to edit.
std::filesystem::path defaultOptionsFile();

/// The options kept in `file`: the defaults when there is none yet, and, with a warning, when
/// it cannot be read or holds no JSON object.
PlayerOptions loadPlayerOptions(const std::filesystem::path& file);

/// Replaces `file` with `options` as a whole (written beside it, then renamed over it, so a
/// crash leaves the old file or the new one). False with `error` set when it cannot.
bool savePlayerOptions(const std::filesystem::path& file, const PlayerOptions& options,
                       std::string& error);

}  // namespace hoops
