#include "app/stand_in_screens.h"

#include "engine/app/app.h"
#include "host/stand_in_host.h"

namespace hoops {

frontend::HostScreenState StandInScreens::screen() const {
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

void StandInScreens::act(frontend::HostAction action) {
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

void StandInScreens::beforeFrame(float dt) {
  host_.tick(hostClock(app_.time().unscaledTime() + dt));
}

void StandInScreens::advance(float dt) {
  // Game time stands still here, so the wait is added separately: 10 seconds of game and 3 held
  // put the host at 13.
  heldSeconds_ += dt;
  host_.tick(hostClock(app_.time().unscaledTime()));
}

}  // namespace hoops
