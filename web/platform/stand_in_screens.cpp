/*
 * Translates both ways between the host's types and the renderer's, with no state of its own:
 * screen() asks the host afresh on each call.
 */
#include "web/platform/stand_in_screens.h"

namespace web {

frontend::HostScreenState StandInScreens::screen() const {
  const host::ScreenState s = host_.screen();
  frontend::HostScreenState out;
  out.secondsLeft = static_cast<float>(s.remainingSeconds);
  // A host screen matching none of these leaves the kind at its default.
  if (s.screen == host::Screen::LoginSheet) out.kind = frontend::HostScreenKind::Login;
  if (s.screen == host::Screen::RewardedVideo) out.kind = frontend::HostScreenKind::Video;
  if (s.screen == host::Screen::ExitConfirmation) out.kind = frontend::HostScreenKind::ExitConfirm;
  return out;
}

void StandInScreens::act(frontend::HostAction action) {
  // Login and exit share one call, so the host isn't told which sheet was answered.
  if (action == frontend::HostAction::LoginConfirm || action == frontend::HostAction::ExitConfirm)
    host_.confirm();
  if (action == frontend::HostAction::LoginCancel || action == frontend::HostAction::ExitCancel)
    host_.cancel();
  if (action == frontend::HostAction::VideoClose) host_.closeVideo();
}

}  // namespace web
