// The desktop game: a 9:16 window played with the mouse, or an offscreen screenshot.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/bootstrap.h"
#include "app/settings.h"
#include "app/sim/bot.h"
#include "app/sim/scenario.h"
#include "app/sim/scenario_driver.h"
#include "engine/app/app.h"
#include "engine/prefs/preference_store.h"
#include "frontend/desktop/command_line.h"
#include "frontend/desktop/desktop.h"
#include "frontend/host/host_screens.h"
#include "host/stand_in_host.h"

namespace {

/// The stand-in host's screens as the desktop draws them, and the player's choices back.
class StandInScreens : public frontend::HostScreens {
 public:
  explicit StandInScreens(host::StandInHost& host) : host_(host) {}

  frontend::HostScreenState screen() const override {
    const host::ScreenState s = host_.screen();
    frontend::HostScreenState out;
    out.secondsLeft = static_cast<float>(s.remainingSeconds);
    switch (s.screen) {
      case host::Screen::LoginSheet:
        out.kind = frontend::HostScreenKind::Login;
        break;
      case host::Screen::RewardedVideo:
        out.kind = frontend::HostScreenKind::Video;
        break;
      case host::Screen::ExitConfirmation:
        out.kind = frontend::HostScreenKind::ExitConfirm;
        break;
      case host::Screen::None:
        break;
    }
    return out;
  }

  void act(frontend::HostAction action) override {
    switch (action) {
      case frontend::HostAction::LoginConfirm:
      case frontend::HostAction::ExitConfirm:
        host_.confirm();
        break;
      case frontend::HostAction::LoginCancel:
      case frontend::HostAction::ExitCancel:
        host_.cancel();
        break;
      case frontend::HostAction::VideoClose:
        host_.closeVideo();
        break;
    }
  }

 private:
  host::StandInHost& host_;
};

bool haveDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (const char* v = std::getenv(var); v && *v) return true;
  }
  return false;
}

/// Reads and parses the scenario file; nothing (with the reason printed) when it cannot.
std::optional<sim::Scenario> readScenario(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "hoops: cannot read scenario %s\n", file.c_str());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = sim::parseScenario(text.str(), file.string());
  if (const auto* error = std::get_if<sim::ScenarioError>(&parsed)) {
    std::fprintf(stderr, "hoops: %s\n", error->message.c_str());
    return std::nullopt;
  }
  return std::get<sim::Scenario>(std::move(parsed));
}

int runGame(const frontend::CommandLine& cl) {
  const bool screenshot = !cl.screenshot.empty();
  if (!screenshot && !haveDisplay()) {
    std::fprintf(
        stderr,
        "hoops: no display (DISPLAY and WAYLAND_DISPLAY are unset), so there is no window to "
        "open.\n"
        "  Play on a virtual display:  xvfb-run -a hoops\n"
        "  Or take a picture instead:  hoops --screenshot shot.png [--scene game] [--after 3]\n");
    return 1;
  }
  // SDL's offscreen driver renders with EGL and needs no X server; say so explicitly rather
  // than let SDL fall back to it after a warning. Screenshots need no sound card either.
  if (screenshot) {
    if (!haveDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  sim::Scenario scenario;
  if (!cl.scenario.empty()) {
    auto read = readScenario(cl.scenario);
    if (!read) return 2;
    scenario = std::move(*read);
  }

  hoops::LaunchOptions launch;
  launch.dataDir = cl.dataDir.empty() ? hoops::defaultDataDir() : cl.dataDir;
  launch.seed = scenario.seed.value_or(1);
  if (scenario.screen) launch.screen = {scenario.screen->first, scenario.screen->second};
  launch.settings =
      hoops::loadSettings(cl.settings.empty() ? hoops::defaultSettingsFile() : cl.settings);
  // In a window the player answers the host's sheets; a screenshot run has nobody to.
  launch.settings.host.autoConfirm = screenshot;
  if (scenario.manualHost) launch.settings.host.automatic = !*scenario.manualHost;
  hoops::Game game(launch);
  engine::App& app = game.app();

  std::string error;
  auto desktop = frontend::Desktop::create(cl.desktop, error);
  if (!desktop) {
    std::fprintf(stderr, "hoops: %s\n", error.c_str());
    return 1;
  }
  sim::presetPrefs(scenario, app);
  if (scenario.clock) app.clock().setFixed(*scenario.clock);
  const std::string scene = !cl.scene.empty() ? cl.scene : scenario.scene.value_or(std::string());
  if (!game.open(scene)) {
    std::fprintf(stderr, "hoops: unknown scene '%s'\n", scene.c_str());
    return 2;
  }

  StandInScreens screens(game.host());
  sim::Bot bot(app);
  sim::ScenarioDriver driver(scenario, cl.scenario.string(), game, bot);
  frontend::DesktopRun run;
  run.app = &app;
  run.host = &screens;
  run.frame = [&](float dt) {
    // Scenario lines come due on the unscaled clock, as in the headless runner.
    if (!driver.applyDue(app.time().unscaledTime() + dt)) app.quit();
    bot.beforeFrame();
    game.frame(dt);
  };

  if (screenshot) {
    if (!desktop->screenshot(run, cl.screenshotAfter, cl.screenshot, error)) {
      std::fprintf(stderr, "hoops: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  desktop->play(run);
  // The window showed the storage notice while writes failed; the terminal hears it last.
  if (const std::string unsaved = app.prefs().unsavedSummary(); !unsaved.empty()) {
    std::fprintf(stderr, "hoops: at exit %s\n", unsaved.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  const auto cl = frontend::parseCommandLine(args, error);
  if (!cl) {
    std::fprintf(stderr, "hoops: %s\n", error.c_str());
    return 2;
  }
  if (cl->help) {
    std::fputs(frontend::usage().c_str(), stdout);
    return 0;
  }
  try {
    return runGame(*cl);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoops: internal error: %s\n", e.what());
    return 1;
  }
}
