#pragma once

#include <filesystem>

#include "app/hoops/command_line.h"
#include "app/player_options.h"

namespace frontend {
class Desktop;
}

namespace hoops {

/// The player's options file kept in step with the window. What the command line decides
/// (--mute, --no-music, --size) holds for its run only and stays out of the file; --lang is
/// the player's choice of language and is kept.
class OptionsKeeper {
 public:
  /// Reads `file` (the defaults when there is none or it is damaged, with a warning).
  OptionsKeeper(std::filesystem::path file, const DesktopCommandLine& cl);

  /// The options as kept, with the command line's language over them.
  const PlayerOptions& options() const { return options_; }
  /// The window's options from the kept ones; the command line wins over them.
  void applyTo(frontend::DesktopOptions& window) const;
  /// Writes what the player has chosen in `desktop` so far (sound, volume, music, language,
  /// fullscreen, the window's size); a failure is said on standard error.
  void keep(const frontend::Desktop& desktop);

 private:
  std::filesystem::path file_;
  const DesktopCommandLine& cl_;
  PlayerOptions options_;
};

}  // namespace hoops
