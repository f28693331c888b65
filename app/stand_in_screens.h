#pragma once

#include "frontend/host/host_screens.h"

namespace engine {
class App;
}
namespace host {
class StandInHost;
}

namespace hoops {

/// The stand-in host's screens as the desktop and the browser draw them, and the player's
/// choices back. Where the host's screens hold the game still (the desktop), they run on (a
/// rewarded video counts down behind a paused game), so the host keeps a clock of its own: the
/// game's unscaled time plus the time spent behind them.
class StandInScreens : public frontend::HostScreens {
 public:
  StandInScreens(host::StandInHost& host, const engine::App& app) : host_(host), app_(app) {}

  frontend::HostScreenState screen() const override;
  void act(frontend::HostAction action) override;
  void advance(float dt) override;

  /// Lets the host answer what is due by the end of a game frame of `dt` seconds; call
  /// before running the frame (as hoops::Game::frame does, on the host's own clock).
  void beforeFrame(float dt);

 private:
  double hostClock(double unscaledNow) const { return unscaledNow + heldSeconds_; }

  host::StandInHost& host_;
  const engine::App& app_;
  double heldSeconds_ = 0;
};

}  // namespace hoops
