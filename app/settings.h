#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/stand_in_config.h"
#include "shell/links.h"

namespace hoops {

/// What a player or tester may configure: built-in defaults, then the settings file, then flags.
struct Settings {
  shell::LinkSettings links;
  host::StandInHostConfig host;
};

/// The settings file: $XDG_CONFIG_HOME/hoops/settings.json, else ~/.config/hoops/settings.json.
std::filesystem::path defaultSettingsFile();

/// Reads `file` over the defaults. A missing file is no error; an unreadable or malformed one,
/// or a member of the wrong type, is logged as a warning and leaves the defaults in place.
Settings loadSettings(const std::filesystem::path& file);

/// Reads settings from JSON text (the file's content); `origin` names it in warnings.
Settings parseSettings(std::string_view json, const std::string& origin);

}  // namespace hoops
