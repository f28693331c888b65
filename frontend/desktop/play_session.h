#pragma once

#include "frontend/desktop/desktop.h"
#include "frontend/input/input_router.h"

namespace frontend {

/// One game played in the desktop's window, frame by frame: the window's events, the pause,
/// the frame and its picture. The game stands still (no game time, sounds held, the store
/// flushed) while the window is minimised, hidden or out of focus, and while a host screen
/// covers it, as a phone's would, with the pause notice over an unfocused window; it resumes
/// where it was.
class PlaySession {
 public:
  PlaySession(Desktop& desktop, const DesktopRun& run);
  /// Detaches from the app and flushes its preference store.
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  /// Handles the queued window events, then plays one frame of `dt` unscaled seconds or,
  /// paused, lets only the host's screens move on; false once the window was closed or the
  /// app asked to quit.
  bool step(float dt);
  /// Whether the last step held the game still.
  bool paused() const { return paused_; }
  /// Whether the window is out of the player's way (minimised, hidden or unfocused).
  bool away() const { return minimized_ || hidden_ || !focused_; }

 private:
  void noteWindowEvent(const SDL_Event& e);
  void setPaused(bool paused);

  Desktop& desktop_;
  const DesktopRun& run_;
  InputRouter router_;
  bool focused_ = true;
  bool minimized_ = false;
  bool hidden_ = false;
  bool paused_ = false;
};

}  // namespace frontend
