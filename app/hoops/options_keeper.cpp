/*
 * Carries the player's choices between the options file and the window: loaded on construction,
 * laid over the window's options by applyTo, and read back and saved by keep. The command line is
 * held by reference and must outlive the keeper.
 */
#include "app/hoops/options_keeper.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/hoops/options_file.h"
#include "frontend/desktop/desktop.h"

namespace hoops {

// Loads from `file_`, since `file` has been moved from; this relies on `file_` being declared
// before `options_`.
OptionsKeeper::OptionsKeeper(std::filesystem::path file, const DesktopCommandLine& cl)
    : file_(std::move(file)), cl_(cl), options_(loadPlayerOptions(file_)) {
  // Chinese unless the player asked for English: the game never guesses from the locale.
  if (cl.english) options_.english = *cl.english;
}

void OptionsKeeper::applyTo(frontend::DesktopOptions& window) const {
  window.mute = window.mute || !options_.sound;
  window.music = window.music && options_.music;
  window.volume = options_.volume;
  window.englishOn = options_.english;
  window.window.fullscreen = options_.fullscreen;
  // A width of 0 means no size has been kept.
  if (!cl_.sizeGiven && options_.windowWidth > 0) {
    window.window.width = options_.windowWidth;
    window.window.height = options_.windowHeight;
  }
}

void OptionsKeeper::keep(const frontend::Desktop& desktop) {
  const frontend::PauseChoices chosen = desktop.choices();
  // With --mute the sound field keeps its loaded value.
  if (!cl_.desktop.mute) options_.sound = chosen.sound;
  if (cl_.desktop.music) options_.music = chosen.music;
  options_.volume = chosen.volume;
  options_.english = chosen.english;
  options_.fullscreen = desktop.window().fullscreen();
  // In fullscreen the last windowed size is left as it was.
  if (!cl_.sizeGiven && !options_.fullscreen) {
    const engine::vec2 size = desktop.window().size();
    options_.windowWidth = static_cast<int>(size.x);
    options_.windowHeight = static_cast<int>(size.y);
  }
  std::string error;
  if (!savePlayerOptions(file_, options_, error)) {
    std::fprintf(stderr, "hoops: options not kept: %s\n", error.c_str());
  }
}

}  // namespace hoops
