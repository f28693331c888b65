/*
 * Derives the desktop game's default paths from the environment, treating a variable set to an
 * empty string as unset.
 */
#include "app/hoops/user_dirs.h"

#include <cstdlib>

namespace hoops {

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "hoops";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "hoops";
  }
  // With neither variable known, the record's place depends on the directory the game is started
  // from.
  return std::filesystem::current_path() / "hoops-data";
}

std::filesystem::path defaultSettingsFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "hoops" / "settings.json";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config" / "hoops" / "settings.json";
  }
  // loadSettings takes an empty path as the built-in defaults.
  return {};
}

}  // namespace hoops
