#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/desktop/desktop.h"

namespace frontend {

/// What `hoops` was asked to do.
struct CommandLine {
  DesktopOptions desktop;
  std::filesystem::path screenshot;  ///< non-empty: render offscreen and write this PNG
  double screenshotAfter = 2.0;      ///< seconds of play before the screenshot
  std::string scene;                 ///< empty: the first scene
  std::filesystem::path scenario;    ///< runner scenario fed into the game
  std::filesystem::path dataDir;     ///< empty: the user's data directory
  std::filesystem::path settings;    ///< empty: the user's settings file
  bool help = false;
};

/// Parses the arguments after the program name; nothing, with `error` naming the bad
/// argument, when they do not make sense.
std::optional<CommandLine> parseCommandLine(std::span<const std::string_view> args,
                                            std::string& error);
/// The --help text.
std::string usage();

}  // namespace frontend
