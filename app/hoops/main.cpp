// The desktop game: a 9:16 window played with the mouse, or an offscreen screenshot.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/bootstrap.h"
#include "engine/app/app.h"
#include "engine/bridge/java_bridge.h"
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
      case host::Screen::LoginSheet: out.kind = frontend::HostScreenKind::Login; break;
      case host::Screen::RewardedVideo: out.kind = frontend::HostScreenKind::Video; break;
      case host::Screen::ExitConfirmation: out.kind = frontend::HostScreenKind::ExitConfirm; break;
      case host::Screen::None: break;
    }
    return out;
  }

  void act(frontend::HostAction action) override {
    switch (action) {
      case frontend::HostAction::LoginConfirm:
      case frontend::HostAction::ExitConfirm: host_.confirm(); break;
      case frontend::HostAction::LoginCancel:
      case frontend::HostAction::ExitCancel: host_.cancel(); break;
      case frontend::HostAction::VideoClose: host_.closeVideo(); break;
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

int runGame(const frontend::CommandLine& cl) {
  if (cl.screenshot.empty() && !haveDisplay()) {
    std::fprintf(stderr,
                 "hoops: no display (DISPLAY and WAYLAND_DISPLAY are unset), so there is no window to open.\n"
                 "  Play on a virtual display:  xvfb-run -a hoops\n"
                 "  Or take a picture instead:  hoops --screenshot shot.png [--scene game] [--after 3]\n");
    return 1;
  }
  // SDL's offscreen driver renders with EGL and needs no X server; say so explicitly rather
  // than let SDL fall back to it after a warning.
  if (!cl.screenshot.empty() && !haveDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!cl.desktop.mute && std::getenv("SDL_AUDIODRIVER") == nullptr && !cl.screenshot.empty()) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  hoops::LaunchOptions launch;
  launch.dataDir = cl.dataDir.empty() ? hoops::defaultDataDir() : cl.dataDir;
  hoops::Game game(launch);

  std::string error;
  auto desktop = frontend::Desktop::create(cl.desktop, error);
  if (!desktop) {
    std::fprintf(stderr, "hoops: %s\n", error.c_str());
    return 1;
  }
  if (!game.open(cl.scene)) {
    std::fprintf(stderr, "hoops: unknown scene '%s'\n", cl.scene.c_str());
    return 2;
  }

  std::unique_ptr<StandInScreens> screens;
  if (auto* standIn = dynamic_cast<host::StandInHost*>(engine::javaBridge())) {
    screens = std::make_unique<StandInScreens>(*standIn);
  }
  frontend::DesktopRun run;
  run.app = &game.app();
  run.frame = [&game](float dt) { game.frame(dt); };
  run.host = screens.get();

  if (!cl.screenshot.empty()) {
    if (!desktop->screenshot(run, cl.screenshotAfter, cl.screenshot, error)) {
      std::fprintf(stderr, "hoops: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  desktop->play(run);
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
