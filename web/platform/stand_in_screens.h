#pragma once

#include "frontend/host/host_screens.h"
#include "host/stand_in_host.h"

namespace web {

/// The in-process stand-in host's screens as the shared renderer draws them, and the player's
/// choices back.
class StandInScreens : public frontend::HostScreens {
 public:
  explicit StandInScreens(host::StandInHost& host) : host_(host) {}
  frontend::HostScreenState screen() const override;
  void act(frontend::HostAction action) override;

 private:
  host::StandInHost& host_;
};

}  // namespace web
