// The desktop game: a 9:16 window played with the mouse, or an offscreen screenshot.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/bootstrap.h"
#include "app/hoops/command_line.h"
#include "app/hoops/options_file.h"
#include "app/hoops/options_keeper.h"
#include "app/hoops/user_dirs.h"
#include "app/settings.h"
#include "app/sim/event_log.h"
#include "app/sim/scenario.h"
#include "app/sim/session.h"
#include "app/stand_in_screens.h"
#include "app/temporary_data_dir.h"
#include "engine/app/app.h"
#include "engine/events/log.h"
#include "engine/prefs/preference_store.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/link_opener.h"
#include "frontend/render/frame_renderer.h"
#include "scenes/english_texts.h"

namespace {

bool haveDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (const char* v = std::getenv(var); v && *v) return true;
  }
  return false;
}

/// Says why no window opens and how to play without one; the exit code of that case.
int noDisplay(const std::string& reason) {
  std::fprintf(stderr,
               "hoops: %s, so there is no window to open.\n"
               "  Play on a virtual display:  xvfb-run -a hoops\n"
               "  Or take a picture instead:  hoops --screenshot shot.png [--scene game] "
               "[--after 3]\n",
               reason.c_str());
  return 1;
}

/// The run as the command line asks for it: the scenario read, the settings loaded. A scenario
/// is fed as hoops-sim feeds it, so that the same file gives the same game: unless told
/// otherwise, in a fresh data directory (a replay never touches the player's record) and with
/// the built-in settings only. The exit code instead when the arguments cannot be used.
struct DesktopRunSetup {
  sim::RunConfig config;
  hoops::Settings settings;
  bool replay = false;
};

std::variant<DesktopRunSetup, int> setUpRun(const hoops::DesktopCommandLine& cl) {
  DesktopRunSetup setup;
  const hoops::CommonOptions& common = cl.common;
  setup.replay = common.scenario.has_value();
  if (common.scenario) {
    auto read = sim::readScenario(*common.scenario);
    if (const auto* error = std::get_if<sim::ScenarioError>(&read)) {
      std::fprintf(stderr, "hoops: %s\n", engine::log::printable(error->message).c_str());
      return hoops::kExitBadArgument;
    }
    setup.config.scenario = std::get<sim::Scenario>(std::move(read));
    setup.config.scenarioFile = common.scenario->string();
  }
  setup.config.scene = common.scene;
  setup.config.eventsPath = common.eventsPath;
  setup.config.dataDir = common.dataDir;
  std::filesystem::path settingsFile;
  if (common.settingsFile) {
    settingsFile = *common.settingsFile;
  } else if (!setup.replay) {
    settingsFile = hoops::defaultSettingsFile();
  }
  auto settings =
      hoops::loadSettings(settingsFile, common.settingsFile ? hoops::SettingsFile::Named
                                                            : hoops::SettingsFile::Default);
  if (const auto* error = std::get_if<hoops::SettingsError>(&settings)) {
    std::fprintf(stderr, "hoops: %s\n", engine::log::printable(error->message).c_str());
    return hoops::kExitBadArgument;
  }
  setup.settings = std::get<hoops::Settings>(std::move(settings));
  // The player answers the host's sheets in a window; a screenshot or a replay has nobody to.
  setup.settings.host.autoConfirm = !cl.screenshot.empty() || setup.replay;
  return setup;
}

/// Runs the game; `events` receives the event log when one is asked for, so that the caller
/// finishes it after the game is gone, whichever way the run ended.
int runGame(const hoops::DesktopCommandLine& cl, std::unique_ptr<sim::EventLog>& events) {
  const bool screenshot = !cl.screenshot.empty();
  if (!screenshot && !haveDisplay()) {
    return noDisplay("no display (DISPLAY and WAYLAND_DISPLAY are unset)");
  }
  // SDL's offscreen driver renders with EGL and needs no X server; say so explicitly rather
  // than let SDL fall back to it after a warning. Screenshots need no sound card either.
  if (screenshot) {
    if (!haveDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  auto setUp = setUpRun(cl);
  if (const int* exit = std::get_if<int>(&setUp)) return *exit;
  DesktopRunSetup& setup = std::get<DesktopRunSetup>(setUp);
  std::optional<hoops::TemporaryDataDir> temp;
  if (setup.replay && !setup.config.dataDir) temp.emplace();
  const std::filesystem::path dataDir = setup.config.dataDir
                                            ? *setup.config.dataDir
                                            : (temp ? temp->path() : hoops::defaultDataDir());
  sim::Session session(setup.config, dataDir, std::move(setup.settings));
  hoops::Game& game = session.game();
  engine::App& app = session.app();

  std::string error;
  frontend::OpenFailure failure = frontend::OpenFailure::Other;
  // A picture has no listener: no sound device, and no sounds synthesised for it.
  frontend::DesktopOptions options = cl.desktop;
  options.mute = options.mute || screenshot;
  // The player's window remembers its sound, size and fullscreen; a screenshot or a replay
  // neither reads nor changes what the player chose.
  const std::filesystem::path optionsFile =
      screenshot || setup.replay ? std::filesystem::path() : hoops::defaultOptionsFile();
  std::optional<hoops::OptionsKeeper> kept;
  if (!optionsFile.empty()) {
    kept.emplace(optionsFile, cl);
    kept->applyTo(options);
  }
  // Chinese unless the player asked for English: the game never guesses from the locale.
  if (cl.english) options.englishOn = *cl.english;
  scenes::EnglishTexts english;
  options.english = &english;
  auto desktop = frontend::Desktop::create(options, error, &failure);
  if (!desktop) {
    if (failure == frontend::OpenFailure::NoDisplay && !screenshot) return noDisplay(error);
    std::fprintf(stderr, "hoops: %s\n", error.c_str());
    return 1;
  }
  // Each choice is written as it is made, so that a crash keeps it.
  if (kept) desktop->onChoicesChanged = [&] { kept->keep(*desktop); };
  if (setup.config.eventsPath) {
    events = sim::EventLog::open(*setup.config.eventsPath, error);
    if (!events) {
      std::fprintf(stderr, "hoops: %s\n", error.c_str());
      return hoops::kExitBadArgument;
    }
    app.events().addSink(events.get());
  }
  if (const auto problem = session.open()) {
    std::fprintf(stderr, "hoops: %s\n", problem->c_str());
    return hoops::kExitBadArgument;
  }

  hoops::StandInScreens screens(game.host(), app);
  frontend::DesktopRun run;
  run.app = &app;
  // A replay steps exactly as the headless runner does, whatever the display's pace: the host's
  // sheets confirm themselves behind it instead of holding the game still as the player's do.
  run.host = setup.replay ? nullptr : &screens;
  if (setup.replay) {
    run.frame = [&](float) {
      if (!session.frame()) app.quit();
    };
  } else {
    // As Game::frame (the host first, then the frame), on the host's own clock.
    run.frame = [&](float dt) {
      screens.beforeFrame(dt);
      app.frame(dt);
    };
  }

  if (screenshot) {
    if (!desktop->screenshot(run, cl.screenshotAfter, cl.screenshot, error)) {
      std::fprintf(stderr, "hoops: %s\n", error.c_str());
      return 1;
    }
  } else {
    // Only a player's run opens pages in the browser; a screenshot or a replay logs its links.
    frontend::LinkOpener links;
    if (!setup.replay) app.setLinkOpener([&links](const std::string& url) { links.open(url); });
    desktop->play(run);
    app.setLinkOpener(nullptr);
    if (kept) kept->keep(*desktop);
  }
  // The window showed the storage notice while writes failed; the terminal hears it last.
  if (!app.prefs().commitBeforeExit()) {
    std::fprintf(stderr, "hoops: at exit %s\n", app.prefs().unsavedSummary().c_str());
    return hoops::kExitInternal;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto cl = hoops::parseDesktopCommandLine(argc, argv);
  if (const int* exit = std::get_if<int>(&cl)) return *exit;
  std::unique_ptr<sim::EventLog> events;
  int code = hoops::kExitOk;
  try {
    code = runGame(std::get<hoops::DesktopCommandLine>(cl), events);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoops: internal error: %s\n", e.what());
    code = hoops::kExitInternal;
  }
  if (events && !events->finish()) {
    std::fprintf(stderr, "hoops: %s\n", events->failure().c_str());
    if (code == hoops::kExitOk) code = hoops::kExitInternal;
  }
  return code;
}
