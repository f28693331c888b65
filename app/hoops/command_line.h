#pragma once

#include <filesystem>
#include <optional>
#include <variant>

#include "app/cli/common_options.h"
#include "frontend/desktop/desktop.h"

namespace hoops {

/// What `hoops` was asked to do.
struct DesktopCommandLine {
  frontend::DesktopOptions desktop;
  std::filesystem::path screenshot;  ///< non-empty: render offscreen and write this PNG
  double screenshotAfter = 2.0;      ///< seconds of play before the screenshot
  bool sizeGiven = false;            ///< --size named the window's size
  std::optional<bool> english;       ///< --lang: true for English, false for Chinese
  CommonOptions common;              ///< scenario, data directory, settings, scene, events
};

/// Reads the desktop game's command line. The exit code instead when the program ends here:
/// 0 after --help or --version, 2 for a bad argument (the reason on standard error).
std::variant<DesktopCommandLine, int> parseDesktopCommandLine(int argc, const char* const* argv);

}  // namespace hoops
