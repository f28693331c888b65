#pragma once

namespace frontend {

/// Which of the stand-in host's own screens is up (they stand for a phone SDK's dialogs and
/// cover the game while shown).
enum class HostScreenKind { None, Login, Video, ExitConfirm };

struct HostScreenState {
  HostScreenKind kind = HostScreenKind::None;
  float secondsLeft = 0;  ///< rewarded video: seconds until it has played to the end
};

/// What the player chose on a host screen.
enum class HostAction { LoginConfirm, LoginCancel, VideoClose, ExitConfirm, ExitCancel };

/// The desktop's view of the stand-in host; the app implements it over the host it installs.
class HostScreens {
 public:
  virtual ~HostScreens() = default;
  /// The screen to draw this frame.
  virtual HostScreenState screen() const = 0;
  /// Hands the player's choice to the host, which answers the game as the SDK would.
  virtual void act(HostAction action) = 0;
  /// Moves the host's own clock on by `dt` seconds while the game it covers stands still (a
  /// rewarded video keeps counting down); hosts without a clock of their own ignore it.
  virtual void advance(float /*dt*/) {}
};

}  // namespace frontend
