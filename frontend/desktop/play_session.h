#pragma once

#include "frontend/desktop/desktop.h"
#include "frontend/input/input_router.h"
#include "frontend/ui/pause_menu.h"

namespace frontend {

/// One game played in the desktop's window, frame by frame: the window's events, the pause,
/// the frame and its picture. The game stands still (no game time, sounds held, the store
/// flushed) while the pause menu is open, while the window is minimised or hidden, and while a
/// host screen covers it, as a phone's would; it resumes where it was. Escape and P open and
/// close the menu, and the window leaving the player (out of focus, minimised, hidden) opens
/// it, so the player comes back to a game that waits to be resumed.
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
  /// Whether the pause menu is open.
  bool menuOpen() const { return menu_.isOpen(); }
  /// Whether the window is out of the player's way (minimised, hidden or unfocused).
  bool away() const { return minimized_ || hidden_ || !focused_; }

 private:
  void noteWindowEvent(const SDL_Event& e);
  void setPaused(bool paused);
  /// Does what a button of the menu says.
  void act(PauseAction action);
  /// The player's choices with `action` applied.
  void change(PauseAction action) { desktop_.choose(afterAction(desktop_.choices(), action)); }

  Desktop& desktop_;
  const DesktopRun& run_;
  InputRouter router_;
  PauseMenu menu_;
  bool focused_ = true;
  bool minimized_ = false;
  bool hidden_ = false;
  bool paused_ = false;
};

}  // namespace frontend
