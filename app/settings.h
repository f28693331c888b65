#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "host/stand_in_config.h"
#include "shell/links.h"

namespace hoops {

/// What a player or tester may configure: built-in defaults, then the settings file, then flags.
struct Settings {
  shell::LinkSettings links;
  host::StandInHostConfig host;
};

/// A settings file that cannot be used: "FILE: why".
struct SettingsError {
  std::string message;
};

/// Whether the file was named on the command line (it must then exist) or is the user's own.
enum class SettingsFile { Named, Default };

/// The largest settings file read.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

/// Reads `file` over the defaults (a leading byte-order mark is skipped). A missing default
/// file is the defaults; a missing named file, anything but a regular file, an unreadable file,
/// one over kMaxSettingsBytes and one that is not a JSON object are errors. What a JSON object
/// holds is only warned about: see parseSettings.
std::variant<Settings, SettingsError> loadSettings(const std::filesystem::path& file,
                                                   SettingsFile kind);

/// Reads settings from JSON text (the file's content); `origin` names it in warnings. Text that
/// is not a JSON object, a member of the wrong type or out of range, and an unknown member
/// (with the nearest known name) are warnings; the defaults stay where they apply.
Settings parseSettings(std::string_view json, const std::string& origin);

}  // namespace hoops
